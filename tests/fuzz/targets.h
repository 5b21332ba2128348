// The fuzz targets' entries: each takes one input, drives it through the client's own code and
// aborts on a finding. The libFuzzer programs and the replay of the kept inputs call the same
// entry.
#pragma once
#include <cstddef>
#include <cstdint>

namespace fuzztarget {
int Frames(const uint8_t* data, size_t size);
int Ini(const uint8_t* data, size_t size);
int Wav(const uint8_t* data, size_t size);
int CommandLine(const uint8_t* data, size_t size);
int LobbyRecords(const uint8_t* data, size_t size);
int Gif(const uint8_t* data, size_t size);
int MatchConfig(const uint8_t* data, size_t size);
int GoodsXml(const uint8_t* data, size_t size);
int GoodsPic(const uint8_t* data, size_t size);
int Socks5Reply(const uint8_t* data, size_t size);
int HandArchive(const uint8_t* data, size_t size);

// The frame target's own mutation (the libFuzzer program of that target only): most often one
// header or field byte of one frame of the stream, or one frame repeated or left out; else
// `fallback`, libFuzzer's byte-level mutation. Returns the new size (at most maxSize).
size_t MutateFrames(uint8_t* data, size_t size, size_t maxSize, unsigned seed,
                    size_t (*fallback)(uint8_t* data, size_t size, size_t maxSize));
}  // namespace fuzztarget
