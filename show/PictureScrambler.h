// Scrambled picture files. A saver may keep its pictures scrambled so that they are not plain
// picture files on disk; a scrambled picture is read whole, unscrambled in memory and decoded
// from there, so its plain form never touches the disk and a read-only program folder is no
// obstacle.
//
// The transform is fixed and has no key: every byte b of the file becomes
// rotl8(b, 3) XOR 0x5A, and unscrambling is the inverse, rotr8(s XOR 0x5A, 3). It hides the
// file's format from casual viewers; it is not encryption.
//
// Only regular files are read. The file is opened without blocking and checked before anything
// is read, so a FIFO, a device or a folder in a picture list fails at once instead of holding the
// show up, and a file larger than the caller's limit is refused before a byte of it is read.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace vantor {

constexpr uint8_t ScrambleByte(uint8_t b) {
    return static_cast<uint8_t>(((b << 3) | (b >> 5)) ^ 0x5A);
}
constexpr uint8_t UnscrambleByte(uint8_t s) {
    const uint8_t x = static_cast<uint8_t>(s ^ 0x5A);
    return static_cast<uint8_t>((x >> 3) | (x << 5));
}

void ScrambleBytes(std::vector<uint8_t>& bytes);
void UnscrambleBytes(std::vector<uint8_t>& bytes);

// Reads the whole of a regular file of at most maxBytes bytes; false (and bytes empty) when it
// is no regular file, cannot be opened or read, or is larger.
bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& bytes,
                   uint64_t maxBytes = std::numeric_limits<uint64_t>::max());

// Reads a scrambled picture file as ReadFileBytes does and unscrambles it in memory.
bool ReadScrambledPicture(const std::string& path, uint64_t maxBytes, std::vector<uint8_t>& bytes);

// Overwrites the bytes (a plain picture no longer needed) and empties the buffer.
void WipeBytes(std::vector<uint8_t>& bytes);

}  // namespace vantor
