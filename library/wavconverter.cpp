/*
 * Makes WAV files from other sound files or from samples in memory, and puts them on the drive.
 * Both entry points check the destination, encode into a temporary file on the computer through
 * the callbacks below, close the encoder and flush, and only then call copyFile(). convert()
 * decodes in blocks of floats, with gain and resampling applied on the way. Output::failed is
 * shared by the callbacks and their callers, and tells a local disk failure from one of the
 * encoder.
 */
#include "library/wavconverter.h"

#include "songs/filekind.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <sndfile.h>
#include <soxr.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// libsndfile goes back to fill in the header's sizes once the sound is
// written, and some drivers (fusefat) drop a rewrite at an earlier offset.
// So the WAV file is made on this computer first, then copied to the drive
// front to back through the safe writer: every driver gets it right, and a
// stick is written in one pass.
struct Output {
    QFile *file;
    // Set by the first write that falls short and not cleared again.
    bool failed = false;
};

sf_count_t outLength(void *user)
{
    return static_cast<Output *>(user)->file->size();
}

sf_count_t outSeek(sf_count_t offset, int whence, void *user)
{
    QFile *file = static_cast<Output *>(user)->file;
    // For SEEK_SET the offset is already the position; the other two cases add their base to it.
    qint64 position = offset;
    if (whence == SEEK_CUR)
        position += file->pos();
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
    // Once a write has failed nothing more is written, so the file's error text still tells the
    // first cause when localFailure() reads it.
    if (out->failed)
        return 0;
    // A partial write counts as failed, as a full disk may take only some of the bytes.
    out->failed = out->file->write(static_cast<const char *>(data), count) != count;
    return out->failed ? 0 : count;
}

sf_count_t outTell(void *user)
{
    return static_cast<Output *>(user)->file->pos();
}

// Where a WAV file is made before it goes to the drive: the cache folder,
// on the computer's disk (not in memory, as /tmp may be).
QString localFolder()
{
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    const QString folder = cache.isEmpty() ? QString() : cache + QStringLiteral("/writing");
    // With no cache location, or one that cannot be made, the system's temporary folder serves
    // instead, and no old files are cleared there.
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return QDir::tempPath();
    // What a run killed mid-write left, a day ago or more.
    const QDateTime old = QDateTime::currentDateTime().addDays(-1);
    // The pattern must go on matching the names convert() and writeMono() give their temporary
    // files. A file younger than a day is left, as it may belong to a run still writing.
    for (const QFileInfo &left : QDir(folder).entryInfoList({QStringLiteral("vorbly-*.wav")}, QDir::Files)) {
        if (left.lastModified() < old)
            QFile::remove(left.filePath());
    }
    return folder;
}

// Why the file could not be made on the computer.
OperationResult localFailure(const QString &destination, const QFile &local)
{
    return OperationResult::failed(
        OperationResult::Failed, destination,
        QCoreApplication::translate("WavConverter", "It could not be made on this computer first (%1): %2")
            .arg(QDir::toNativeSeparators(QFileInfo(local.fileName()).path()), local.errorString()));
}

// More than 16 bits in the source: 24-bit PCM keeps them.
bool isDeep(int format)
{
    // Only the sample type is looked at, not the container. Types not listed, among them 16-bit
    // PCM and the lossy codecs, give false and so a 16-bit WAV.
    switch (format & SF_FORMAT_SUBMASK) {
    case SF_FORMAT_PCM_24:
    case SF_FORMAT_PCM_32:
    case SF_FORMAT_FLOAT:
    case SF_FORMAT_DOUBLE:
        return true;
    }
    return false;
}

// Resamples blocks on their way to the encoder, and ends the output on the
// frame that keeps the source's length in time.
class Resampler
{
public:
    Resampler(SNDFILE *encoder, const SF_INFO &in, int rate)
        : m_encoder(encoder)
        , m_channels(in.channels)
    {
        // With equal rates no resampler is made and isValid() stays false; convert() then writes
        // straight to the encoder and must not call write() or finish().
        if (rate == in.samplerate)
            return;
        // Ten seconds from 48000 to 44100: the ratio is 0.91875, so 480000 frames in give 441000
        // wanted.
        const double ratio = double(rate) / in.samplerate;
        // libsndfile says SF_COUNT_MAX where the source does not tell.
        if (in.frames > 0 && in.frames < SF_COUNT_MAX)
            m_wanted = std::llround(double(in.frames) * ratio);
        soxr_error_t error = nullptr;
        // Interleaved floats both ways, the layout sf_readf_float() fills and sf_writef_float()
        // takes.
        const soxr_io_spec_t formats = soxr_io_spec(SOXR_FLOAT32_I, SOXR_FLOAT32_I);
        const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, 0);
        m_soxr = soxr_create(in.samplerate, rate, unsigned(in.channels), &error, &formats, &quality, nullptr);
        if (error) {
            // A null handle is how isValid() reports the failure, and the destructor may still run
            // on it.
            soxr_delete(m_soxr);
            m_soxr = nullptr;
        }
        // Room for 8192 source frames at the new rate, twice the block convert() reads, and 64
        // more: from 48000 to 96000 that is 16448 frames. Should it fill up, write() and finish()
        // simply go round again.
        m_out.resize(size_t(8192 * std::max(1.0, ratio) + 64) * size_t(m_channels));
    }
    ~Resampler() { soxr_delete(m_soxr); }
    // The object owns the soxr handle; a copy would free it a second time.
    Resampler(const Resampler &) = delete;
    Resampler &operator=(const Resampler &) = delete;

    bool isValid() const { return m_soxr != nullptr; }

    bool write(const float *data, sf_count_t frames)
    {
        while (frames > 0) {
            size_t used = 0;
            size_t made = 0;
            // One call may take only part of the input, and may give nothing yet while the filter
            // fills. Both are normal, and put(0) succeeds.
            if (soxr_process(m_soxr, data, size_t(frames), &used, m_out.data(), outFrames(), &made) || !put(made))
                return false;
            if (used == 0 && made == 0)
                return false; // would never end
            data += used * size_t(m_channels);
            frames -= sf_count_t(used);
        }
        return true;
    }

    // Drains what the filter holds, then pads the output with silence to
    // the source's length where the filter gave less.
    bool finish()
    {
        for (;;) {
            size_t made = 0;
            // Null input tells soxr that the source has ended, so write() must not follow. It is
            // asked again until it gives nothing more.
            if (soxr_process(m_soxr, nullptr, 0, nullptr, m_out.data(), outFrames(), &made) || !put(made))
                return false;
            if (made == 0)
                break;
        }
        // The block is cleared so that put() can write it as silence. A source that holds fewer
        // frames than it declared is filled up here as well; with an unknown length nothing is
        // added.
        std::fill(m_out.begin(), m_out.end(), 0.0f);
        while (m_wanted >= 0 && m_written < m_wanted) {
            if (!put(size_t(std::min<sf_count_t>(m_wanted - m_written, sf_count_t(outFrames())))))
                return false;
        }
        return true;
    }

private:
    size_t outFrames() const { return m_out.size() / size_t(m_channels); }
    // Writes the output block's first frames, none past the length wanted.
    bool put(size_t made)
    {
        sf_count_t frames = sf_count_t(made);
        // Frames past the wanted length are dropped without an error: with 441000 wanted, 440900
        // written and 300 made, only 100 go out.
        if (m_wanted >= 0)
            frames = std::min(frames, m_wanted - m_written);
        if (frames > 0 && sf_writef_float(m_encoder, m_out.data(), frames) != frames)
            return false;
        m_written += std::max<sf_count_t>(frames, 0);
        return true;
    }

    // Borrowed: convert() opens and closes it, and finish() must run before it is closed.
    SNDFILE *m_encoder;
    int m_channels;
    soxr_t m_soxr = nullptr;
    std::vector<float> m_out;
    // While it is -1, put() cuts nothing off and finish() pads nothing.
    sf_count_t m_wanted = -1; // unknown
    sf_count_t m_written = 0;
};

} // namespace

bool WavConverter::isConvertible(const QString &fileName)
{
    // Only the ending is judged here; whether the contents can be decoded shows when convert()
    // opens the file.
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
    // Only the last ending is replaced: "Song.v2.flac" becomes "Song.v2.wav". A name whose only
    // dot comes first is kept whole, so ".flac" becomes ".flac.wav".
    return (dot > 0 ? fileName.left(dot) : fileName) + QLatin1String(".wav");
}

OperationResult WavConverter::convert(const ChosenDrive &drive, const QString &source, const QString &destination,
                                      const LibraryOperations::CopyProgress &progress, Decoded *decoded,
                                      double gainDb, int rate)
{
    if (QFileInfo(destination).isDir())
        return OperationResult::failed(OperationResult::NameExists, destination);
    // Asked before any decoding, so a refused destination costs no work.
    const OperationResult allowed = drive.checkWrite(destination);
    if (!allowed.isDone())
        return allowed;
    QFile in;
    if (!FileKind::openRegularFile(in, source))
        return QFileInfo::exists(source) ? OperationResult::failed(OperationResult::NotAFile, source)
                                         : OperationResult::failed(OperationResult::NotFound, source);
    SF_INFO inInfo = {};
    // SF_FALSE leaves the handle with in: sf_close() does not close it, and in must stay open as
    // long as the decoder is used.
    SNDFILE *decoder = sf_open_fd(in.handle(), SFM_READ, &inInfo, SF_FALSE);
    if (!decoder)
        return OperationResult::failed(
            OperationResult::Failed, source,
            QCoreApplication::translate("WavConverter", "It is not a sound file that can be read"));

    // Removes its file when it goes out of scope, on every way out. It must outlive both the
    // encoder, which writes through it, and the copy at the end.
    QTemporaryFile local(QDir(localFolder()).filePath(QStringLiteral("vorbly-XXXXXX.wav")));
    if (!local.open()) {
        sf_close(decoder);
        return localFailure(destination, local);
    }
    Output out{&local};
    SF_INFO outInfo = {};
    // A rate of 0 or less keeps the source's own.
    const bool resampled = rate > 0 && rate != inInfo.samplerate;
    outInfo.samplerate = resampled ? rate : inInfo.samplerate;
    outInfo.channels = inInfo.channels;
    outInfo.format = SF_FORMAT_WAV | (isDeep(inInfo.format) ? SF_FORMAT_PCM_24 : SF_FORMAT_PCM_16);
    SF_VIRTUAL_IO io = {outLength, outSeek, outRead, outWrite, outTell};
    SNDFILE *encoder = sf_open_virtual(&io, SFM_WRITE, &outInfo, &out);
    if (!encoder) {
        sf_close(decoder);
        // Opening may already write through outWrite(), so a full disk can show up here; otherwise
        // the encoder's own reason is given.
        return out.failed ? localFailure(destination, local)
                          : OperationResult::failed(OperationResult::Failed, destination,
                                                    QString::fromUtf8(sf_strerror(nullptr)));
    }
    // Lossy sources may decode past full scale: clip rather than wrap.
    sf_command(encoder, SFC_SET_CLIPPING, nullptr, SF_TRUE);

    OperationResult result;
    // Decibels to a factor: -6 gives about 0.5, and 0 gives exactly 1, which skips the
    // multiplication below.
    const float gain = float(std::pow(10.0, gainDb / 20.0));
    std::vector<float> block(size_t(4096) * size_t(inInfo.channels));
    Resampler resampler(encoder, inInfo, outInfo.samplerate);
    if (resampled && !resampler.isValid()) {
        sf_close(decoder);
        sf_close(encoder);
        return OperationResult::failed(OperationResult::Failed, destination,
                                       QCoreApplication::translate("WavConverter", "It cannot be resampled"));
    }
    sf_count_t done = 0;
    for (;;) {
        // Called before each block, the first time with 0 done, so a cancel takes effect within
        // 4096 frames.
        if (progress && !progress(done, inInfo.frames)) {
            result = OperationResult::failed(OperationResult::Cancelled, destination);
            break;
        }
        const sf_count_t got = sf_readf_float(decoder, block.data(), 4096);
        // Both the end of the source and a read error stop here; sf_error() after the loop tells
        // them apart.
        if (got <= 0)
            break;
        if (gain != 1.0f) {
            for (size_t i = 0; i < size_t(got) * size_t(inInfo.channels); ++i)
                block[i] *= gain;
        }
        if (!(resampled ? resampler.write(block.data(), got) : sf_writef_float(encoder, block.data(), got) == got)) {
            result = out.failed ? localFailure(destination, local) : OperationResult::failed(OperationResult::Failed, destination);
            break;
        }
        // Counts source frames, also when resampling, so it can be set against inInfo.frames.
        done += got;
    }
    // Skipped after a failure or cancel, as the local file is then thrown away.
    if (result.isDone() && resampled && !resampler.finish())
        result = out.failed ? localFailure(destination, local) : OperationResult::failed(OperationResult::Failed, destination);
    // Filled in after a cancel or failure in the loop too, but not by the earlier returns. A held
    // below declared shows that the source gave less than it promised.
    if (decoded) {
        // libsndfile says SF_COUNT_MAX where the source does not tell.
        decoded->declared = inInfo.frames > 0 && inInfo.frames < SF_COUNT_MAX ? qint64(inInfo.frames) : -1;
        decoded->held = done;
        decoded->rate = inInfo.samplerate;
    }
    // Asked while the decoder is still open, as its error goes with it.
    if (result.isDone() && sf_error(decoder) != SF_ERR_NO_ERROR)
        result = OperationResult::failed(OperationResult::Failed, source, QString::fromUtf8(sf_strerror(decoder)));
    sf_close(decoder);
    // Closing writes the header's sizes.
    sf_close(encoder);
    // Checked after the close, whose header writes can fail too. The flush matters because
    // copyFile() gets only the file's name and would miss bytes still in the buffer.
    if (result.isDone() && (out.failed || !local.flush()))
        result = localFailure(destination, local);
    if (!result.isDone())
        return result; // nothing was written on the drive
    // All frames are done by now, so progress is told the full count throughout the copy; it can
    // still cancel.
    return LibraryOperations::copyFile(drive, local.fileName(), destination, [&progress, done](qint64, qint64) {
        return !progress || progress(done, done);
    });
}

OperationResult WavConverter::writeMono(const ChosenDrive &drive, const QString &destination, int rate,
                                        const std::vector<float> &samples)
{
    if (QFileInfo(destination).isDir())
        return OperationResult::failed(OperationResult::NameExists, destination);
    const OperationResult allowed = drive.checkWrite(destination);
    if (!allowed.isDone())
        return allowed;
    QTemporaryFile local(QDir(localFolder()).filePath(QStringLiteral("vorbly-XXXXXX.wav")));
    if (!local.open())
        return localFailure(destination, local);
    Output out{&local};
    SF_INFO info = {};
    info.samplerate = rate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SF_VIRTUAL_IO io = {outLength, outSeek, outRead, outWrite, outTell};
    SNDFILE *encoder = sf_open_virtual(&io, SFM_WRITE, &info, &out);
    if (!encoder)
        return out.failed ? localFailure(destination, local)
                          : OperationResult::failed(OperationResult::Failed, destination,
                                                    QString::fromUtf8(sf_strerror(nullptr)));
    sf_command(encoder, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    const sf_count_t frames = sf_count_t(samples.size());
    // With no samples nothing is passed to the encoder, and the result is a valid WAV file without
    // sound.
    const bool written = frames == 0 || sf_writef_float(encoder, samples.data(), frames) == frames;
    sf_close(encoder); // writes the header's sizes
    // A disk failure also makes the write above come up short, so it is tested first to report the
    // real cause.
    if (out.failed || !local.flush())
        return localFailure(destination, local);
    if (!written)
        return OperationResult::failed(OperationResult::Failed, destination);
    return LibraryOperations::copyFile(drive, local.fileName(), destination);
}
