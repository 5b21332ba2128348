// The three-tile exchange's pick of an own tile by click.
#pragma once

// A click on own tile picture `image` while the exchange pick is open.
void PickExchangeTile(int image);
