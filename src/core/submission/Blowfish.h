#pragma once

#include <QtGlobal>
#include <array>
#include <nettle/blowfish.h>
#include <optional>

namespace zep {

constexpr int BlowfishBlockSize = BLOWFISH_BLOCK_SIZE;
constexpr int BlowfishMinKeyLength = 1;
constexpr int BlowfishMaxKeyLength = 56;

using BlowfishBlock = std::array<quint8, BlowfishBlockSize>;

// One Blowfish key schedule (the 18 P-array words and the four S-boxes, standard 16 rounds) and the
// 8-byte initial value the context has always carried. No operation of the system chains blocks, so the
// initial value stays zero unless given and is never read.
struct BlowfishContext {
    blowfish_ctx key;
    BlowfishBlock initialValue;
};

// Builds the key schedule from 1 to 56 key bytes, taken as a cyclic byte stream. Throws zep::Error
// "Blowfish: Key must be between 1 and 56 bytes long" for any other length, leaving the context as it was.
void BlowfishInit(BlowfishContext& context, const void* key, int length,
                  const std::optional<BlowfishBlock>& initialValue = std::nullopt);

// Enciphers one 8-byte block: each half read and written most significant byte first, as the published
// reference and its test vectors do. in and out may be the same block.
void BlowfishEncryptBlock(const BlowfishContext& context, const quint8* in, quint8* out);

// Overwrites the whole context with zero bytes, so that no key schedule is left in memory.
void BlowfishBurn(BlowfishContext& context);

} // namespace zep
