// The voices of the four players, given anew at every seating.
#pragma once

// Each woman and man at the table gets one of the shared voice slots at random, no slot twice;
// the voice codes are kept for the sound settings.
void AssignSeatVoices();
