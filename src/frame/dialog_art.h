// Pictures of the table's small dialogs: their backgrounds, embedded by name.
#pragma once
#include <string>

#include "platform/picture.h"

// A dialog picture embedded by name; a null picture when it is missing.
platform::Picture DialogPicture(const std::string& name);
