/*
 * Finds a dialog background among the embedded resources by name.
 */
#include "frame/dialog_art.h"

#include "platform/resources.h"

platform::Picture DialogPicture(const std::string& name) { return platform::ResourcePicture(":/win/" + name); }
