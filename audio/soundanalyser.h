#ifndef SOUNDANALYSER_H
#define SOUNDANALYSER_H

#include "audio/soundanalysis.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <mutex>

class QThreadPool;

// Analyses WAV files off the window's thread, on every core, each file once
// (AnalysisCache keeps them): a request answers at once with what is kept,
// or later through analysed().
class SoundAnalyser : public QObject
{
    Q_OBJECT
public:
    explicit SoundAnalyser(QObject *parent = nullptr);
    ~SoundAnalyser() override;

    // What is known of the file now; asks for it when nothing is, or
    // (with loudness) when its loudness is not.
    const SoundAnalysis *find(const QString &path, bool loudness);
    // Forgets what was found for these files: they are looked at again.
    void forget(const QStringList &paths);
    // Whether files are still being analysed.
    bool isBusy() const { return !m_asked.isEmpty(); }

signals:
    void analysed(const QString &path);

private:
    struct Receiver {
        std::mutex mutex;
        SoundAnalyser *analyser = nullptr;
    };
    void store(const QString &path, const SoundAnalysis &analysis);

    QHash<QString, SoundAnalysis> m_found;
    QHash<QString, bool> m_asked; // path: asked with loudness
    QThreadPool *m_pool;
    std::shared_ptr<Receiver> m_receiver;
    std::shared_ptr<std::atomic_bool> m_cancel;
};

#endif
