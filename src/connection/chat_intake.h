// The chat frame intake (part of taking a frame from the receive ring).
#pragma once

// Decodes the command-19 frame in msg and shows it; Rinfo.seat becomes the sender's relative
// seat. A frame marked for the props component goes to it (while it runs) and shows nothing.
// Throws FrameError on a bad field, like a command handler.
void ChatIntake();
