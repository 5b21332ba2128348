// Connects the table window's chat and dialog controls to their handlers (start-up, once the
// table is laid out).
#pragma once

void InstallFrameEvents();
