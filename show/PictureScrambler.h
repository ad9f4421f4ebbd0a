// Scrambled picture files. A saver may keep its pictures scrambled so that they are not plain
// picture files on disk; before a scrambled picture is shown it is unscrambled into a staging
// file beside the program, loaded from there and the staging file is deleted again.
//
// The transform is fixed and has no key: every byte b of the file becomes
// rotl8(b, 3) XOR 0x5A, and unscrambling is the inverse, rotr8(s XOR 0x5A, 3). It hides the
// file's format from casual viewers; it is not encryption.
//
// The staging file is always created new, readable and writable by the owner only, and an
// existing file or link of that name is removed first rather than followed, so a link planted
// at the staging path never redirects the write.
#pragma once

#include <cstdint>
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

// Reads the whole file; false when it cannot be opened or read.
bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& bytes);

// Writes bytes to a newly created, owner-only file at path (an existing file or link there is
// removed first, never followed). False when the file could not be created or fully written;
// a partly written file is removed again.
bool WriteStagingFile(const std::string& path, const std::vector<uint8_t>& bytes);

// Reads source whole, unscrambles it and writes it to staging as above. False when the source
// could not be read or the staging file not written.
bool UnscramblePictureFile(const std::string& source, const std::string& staging);

}  // namespace vantor
