// The turn prompt's reset, shared by the draw, discard, prompt and claim commands: no discard
// allowed, the turn clock stopped and hidden, the five claim buttons grey, disabled and hidden.
#pragma once

void ClearActionPrompt();
