#pragma once
#include <cstdint>

#include "device/jpeg/JpegBitReader.h"
#include "device/jpeg/JpegDecoder.h"

namespace ov::jpeg {

// Builds the decoding tree of a table into its two child arrays (n + 1 entries each, already attached).
void BuildTree(JpegHuffmanTable& table);

// Walks the tree from node 256 to a symbol; false when the bits run out.
bool DecodeSymbol(const JpegHuffmanTable& table, JpegBitReader& bits, std::uint8_t& symbol);

}  // namespace ov::jpeg
