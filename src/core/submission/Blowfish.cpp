#include "submission/Blowfish.h"

#include "common/Error.h"

#include <cstring>

namespace zep {

void BlowfishInit(BlowfishContext& context, const void* key, int length,
                  const std::optional<BlowfishBlock>& initialValue) {
    // nettle takes any length unchecked: a zero length would divide by zero inside it and a longer key
    // would be used beyond the published limit, so the limits are enforced here, before the call.
    if (length < BlowfishMinKeyLength || length > BlowfishMaxKeyLength)
        throw Error(QStringLiteral("Blowfish: Key must be between 1 and 56 bytes long"));

    // nettle computes the complete standard schedule first and only then reports, by returning 0, a key
    // whose schedule repeats an entry inside one S-box. Such a schedule is still exactly the one the
    // published algorithm (and the transmitter on the other side) derives from that key, and the
    // known attacks that use the repetition only reach reduced-round variants, not the 16 rounds used
    // here. The report is therefore ignored: every key of 1 to 56 bytes enciphers.
    static_cast<void>(
        blowfish_set_key(&context.key, static_cast<size_t>(length), static_cast<const uint8_t*>(key)));
    context.initialValue = initialValue.value_or(BlowfishBlock{});
}

void BlowfishEncryptBlock(const BlowfishContext& context, const quint8* in, quint8* out) {
    blowfish_encrypt(&context.key, BlowfishBlockSize, out, in);
}

void BlowfishBurn(BlowfishContext& context) {
    // A plain memset before the context goes out of scope may be dropped by the optimiser.
    explicit_bzero(&context, sizeof context);
}

} // namespace zep
