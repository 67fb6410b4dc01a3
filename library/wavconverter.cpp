#include "library/wavconverter.h"

#include "drive/drivefile.h"
#include "songs/filekind.h"

#include <QFile>
#include <QFileInfo>

#include <sndfile.h>

#include <cmath>
#include <vector>

namespace {

// libsndfile writes the WAV file through DriveFile, seeking back for the
// header at the end.
struct Output {
    DriveFile *file;
    OperationResult failure;
};

sf_count_t outLength(void *user)
{
    return static_cast<Output *>(user)->file->size();
}

sf_count_t outSeek(sf_count_t offset, int whence, void *user)
{
    DriveFile *file = static_cast<Output *>(user)->file;
    qint64 position = offset;
    if (whence == SEEK_CUR)
        position += file->position();
    else if (whence == SEEK_END)
        position += file->size();
    return file->seek(position) ? position : -1;
}

sf_count_t outRead(void *, sf_count_t, void *)
{
    return 0; // written only
}

sf_count_t outWrite(const void *data, sf_count_t count, void *user)
{
    auto *out = static_cast<Output *>(user);
    if (!out->failure.isDone())
        return 0;
    out->failure = out->file->write(static_cast<const char *>(data), count);
    return out->failure.isDone() ? count : 0;
}

sf_count_t outTell(void *user)
{
    return static_cast<Output *>(user)->file->position();
}

// More than 16 bits in the source: 24-bit PCM keeps them.
bool isDeep(int format)
{
    switch (format & SF_FORMAT_SUBMASK) {
    case SF_FORMAT_PCM_24:
    case SF_FORMAT_PCM_32:
    case SF_FORMAT_FLOAT:
    case SF_FORMAT_DOUBLE:
        return true;
    }
    return false;
}

} // namespace

bool WavConverter::isConvertible(const QString &fileName)
{
    static const QStringList endings = {QStringLiteral(".flac"), QStringLiteral(".aif"), QStringLiteral(".aiff"),
                                        QStringLiteral(".aifc"), QStringLiteral(".ogg"), QStringLiteral(".oga"),
                                        QStringLiteral(".mp3")};
    for (const QString &ending : endings) {
        if (fileName.endsWith(ending, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

QString WavConverter::wavName(const QString &fileName)
{
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    return (dot > 0 ? fileName.left(dot) : fileName) + QLatin1String(".wav");
}

OperationResult WavConverter::convert(const ChosenDrive &drive, const QString &source, const QString &destination,
                                      const LibraryOperations::CopyProgress &progress, Decoded *decoded,
                                      double gainDb)
{
    if (QFileInfo(destination).isDir())
        return OperationResult::failed(OperationResult::NameExists, destination);
    const OperationResult allowed = drive.checkWrite(destination);
    if (!allowed.isDone())
        return allowed;
    QFile in;
    if (!FileKind::openRegularFile(in, source))
        return QFileInfo::exists(source) ? OperationResult::failed(OperationResult::NotAFile, source)
                                         : OperationResult::failed(OperationResult::NotFound, source);
    SF_INFO inInfo = {};
    SNDFILE *decoder = sf_open_fd(in.handle(), SFM_READ, &inInfo, SF_FALSE);
    if (!decoder)
        return OperationResult::failed(OperationResult::Failed, source,
                                       QStringLiteral("It is not a sound file that can be read"));

    DriveFile file(destination, drive.root());
    Output out{&file, file.open()};
    if (!out.failure.isDone()) {
        sf_close(decoder);
        return out.failure;
    }
    SF_INFO outInfo = {};
    outInfo.samplerate = inInfo.samplerate;
    outInfo.channels = inInfo.channels;
    outInfo.format = SF_FORMAT_WAV | (isDeep(inInfo.format) ? SF_FORMAT_PCM_24 : SF_FORMAT_PCM_16);
    SF_VIRTUAL_IO io = {outLength, outSeek, outRead, outWrite, outTell};
    SNDFILE *encoder = sf_open_virtual(&io, SFM_WRITE, &outInfo, &out);
    if (!encoder) {
        sf_close(decoder);
        return out.failure.isDone() ? OperationResult::failed(OperationResult::Failed, destination,
                                                              QString::fromUtf8(sf_strerror(nullptr)))
                                    : out.failure;
    }
    // Lossy sources may decode past full scale: clip rather than wrap.
    sf_command(encoder, SFC_SET_CLIPPING, nullptr, SF_TRUE);

    OperationResult result;
    const float gain = float(std::pow(10.0, gainDb / 20.0));
    std::vector<float> block(size_t(4096) * size_t(inInfo.channels));
    sf_count_t done = 0;
    for (;;) {
        if (progress && !progress(done, inInfo.frames)) {
            result = OperationResult::failed(OperationResult::Cancelled, destination);
            break;
        }
        const sf_count_t got = sf_readf_float(decoder, block.data(), 4096);
        if (got <= 0)
            break;
        if (gain != 1.0f) {
            for (size_t i = 0; i < size_t(got) * size_t(inInfo.channels); ++i)
                block[i] *= gain;
        }
        if (sf_writef_float(encoder, block.data(), got) != got) {
            result = out.failure.isDone() ? OperationResult::failed(OperationResult::Failed, destination) : out.failure;
            break;
        }
        done += got;
    }
    if (decoded) {
        // libsndfile says SF_COUNT_MAX where the source does not tell.
        decoded->declared = inInfo.frames > 0 && inInfo.frames < SF_COUNT_MAX ? qint64(inInfo.frames) : -1;
        decoded->held = done;
        decoded->rate = inInfo.samplerate;
    }
    if (result.isDone() && sf_error(decoder) != SF_ERR_NO_ERROR)
        result = OperationResult::failed(OperationResult::Failed, source, QString::fromUtf8(sf_strerror(decoder)));
    sf_close(decoder);
    // Closing writes the header's sizes.
    sf_close(encoder);
    if (result.isDone() && !out.failure.isDone())
        result = out.failure;
    if (!result.isDone())
        return result; // the temporary file goes with DriveFile
    return file.commit();
}

OperationResult WavConverter::writeMono(const ChosenDrive &drive, const QString &destination, int rate,
                                        const std::vector<float> &samples)
{
    if (QFileInfo(destination).isDir())
        return OperationResult::failed(OperationResult::NameExists, destination);
    const OperationResult allowed = drive.checkWrite(destination);
    if (!allowed.isDone())
        return allowed;
    DriveFile file(destination, drive.root());
    Output out{&file, file.open()};
    if (!out.failure.isDone())
        return out.failure;
    SF_INFO info = {};
    info.samplerate = rate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SF_VIRTUAL_IO io = {outLength, outSeek, outRead, outWrite, outTell};
    SNDFILE *encoder = sf_open_virtual(&io, SFM_WRITE, &info, &out);
    if (!encoder)
        return out.failure.isDone() ? OperationResult::failed(OperationResult::Failed, destination,
                                                              QString::fromUtf8(sf_strerror(nullptr)))
                                    : out.failure;
    sf_command(encoder, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    const sf_count_t frames = sf_count_t(samples.size());
    const bool written = frames == 0 || sf_writef_float(encoder, samples.data(), frames) == frames;
    sf_close(encoder); // writes the header's sizes
    if (!out.failure.isDone())
        return out.failure;
    if (!written)
        return OperationResult::failed(OperationResult::Failed, destination);
    return file.commit();
}
