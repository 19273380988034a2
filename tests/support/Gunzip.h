#pragma once

#include <QByteArray>
#include <optional>
#include <zlib.h>

namespace zep::test {

// A gzip file read with zlib: the data and the header's name and comment fields (none when absent).
struct Gunzipped {
    bool ok = false;
    QByteArray data;
    std::optional<QByteArray> name;
    std::optional<QByteArray> comment;
};

inline Gunzipped gunzip(const QByteArray& file) {
    Gunzipped result;
    z_stream z{};
    if (inflateInit2(&z, 15 + 16) != Z_OK)
        return result;
    QByteArray name(256, '\0');
    QByteArray comment(256, '\0');
    gz_header header{};
    header.name = reinterpret_cast<Bytef*>(name.data());
    header.name_max = uInt(name.size());
    header.comment = reinterpret_cast<Bytef*>(comment.data());
    header.comm_max = uInt(comment.size());
    inflateGetHeader(&z, &header);
    QByteArray input = file;
    z.next_in = reinterpret_cast<Bytef*>(input.data());
    z.avail_in = uInt(input.size());
    QByteArray chunk(64 * 1024, Qt::Uninitialized);
    int status = Z_OK;
    while (status == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(chunk.data());
        z.avail_out = uInt(chunk.size());
        status = inflate(&z, Z_NO_FLUSH);
        result.data.append(chunk.constData(), chunk.size() - qsizetype(z.avail_out));
    }
    // The stream must end exactly where the file does.
    result.ok = status == Z_STREAM_END && z.avail_in == 0 && header.done == 1;
    if (header.name)
        result.name = QByteArray(name.constData());
    if (header.comment)
        result.comment = QByteArray(comment.constData());
    inflateEnd(&z);
    return result;
}

} // namespace zep::test
