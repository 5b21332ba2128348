// The login frame checkinf (command 18), built once at start-up.
#pragma once
#include <string>

// Account bytes from 16, password bytes from 32 (so an account longer than 16 characters has
// its tail overwritten by the password), byte 14 = 1. False, with checkinf untouched, when a
// character has no single-byte code or a byte would fall beyond the frame.
bool BuildLoginFrame(const std::string& account, const std::string& password);
