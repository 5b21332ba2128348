// The hu step of a claim announcement: marks the winner, lays the winning tile face up in the
// winner's hu row beside its melds, and gives the local winner the auto-hu button.
#pragma once

// r: the winner's relative seat. The meld sizes are in the size table.
void ShowHu(int r);
