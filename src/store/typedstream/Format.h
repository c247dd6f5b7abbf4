#pragma once

// The byte-level constants that the reader and the writer of typedstream archives share.

#include <cstdint>
#include <string_view>

namespace ledgora::typedstream::format {

// Head bytes below −110 (0x80..0x91) are tags; every other byte is a small integer.
inline constexpr std::uint8_t kTagInt16 = 0x81;
inline constexpr std::uint8_t kTagInt32 = 0x82;
inline constexpr std::uint8_t kTagReal = 0x83;
inline constexpr std::uint8_t kTagNew = 0x84;
inline constexpr std::uint8_t kTagNil = 0x85;
inline constexpr std::uint8_t kTagEnd = 0x86;
inline constexpr std::uint8_t kTagInt64 = 0x87;

// Both tables are numbered from −110 in the stream, so that the first 238 entries fit the
// one-byte integer form.
inline constexpr std::int64_t kReferenceBase = 110;

inline constexpr std::uint8_t kStreamerVersion = 4;
// The signature tells the writer's byte order: the halves swapped on little-endian machines.
inline constexpr std::string_view kLittleEndianSignature = "streamtyped";
inline constexpr std::string_view kBigEndianSignature = "typedstream";
inline constexpr std::int64_t kSystemVersion = 1000;

}  // namespace ledgora::typedstream::format
