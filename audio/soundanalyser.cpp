#include "audio/soundanalyser.h"

#include "audio/analysiscache.h"

#include <QMetaObject>
#include <QThreadPool>

#include <thread>

SoundAnalyser::SoundAnalyser(QObject *parent)
    : QObject(parent)
    , m_pool(new QThreadPool)
    , m_receiver(std::make_shared<Receiver>())
    , m_cancel(std::make_shared<std::atomic_bool>(false))
{
    m_pool->setMaxThreadCount(std::max(1, QThread::idealThreadCount()));
    m_receiver->analyser = this;
}

SoundAnalyser::~SoundAnalyser()
{
    {
        std::lock_guard<std::mutex> lock(m_receiver->mutex);
        m_receiver->analyser = nullptr;
    }
    m_cancel->store(true);
    m_pool->clear();
    // A read under way may hang with its drive: the pool goes with the
    // last of them, not waited for here.
    QThreadPool *pool = m_pool;
    std::thread([pool] {
        pool->waitForDone();
        delete pool;
    }).detach();
}

const SoundAnalysis *SoundAnalyser::find(const QString &path, bool loudness)
{
    const auto found = m_found.constFind(path);
    if (found != m_found.constEnd() && (!loudness || found->measured || !found->ok))
        return &*found;
    const auto asked = m_asked.constFind(path);
    if (asked != m_asked.constEnd() && (*asked || !loudness))
        return found != m_found.constEnd() ? &*found : nullptr;
    m_asked.insert(path, loudness);
    m_pool->start([receiver = m_receiver, cancel = m_cancel, path, loudness] {
        // Measuring waits for the window, never the other way round (on
        // Linux: the idle class, which the threads it starts inherit).
        QThread::currentThread()->setPriority(QThread::IdlePriority);
        const SoundAnalysis analysis = AnalysisCache::get(path, loudness, cancel.get());
        std::lock_guard<std::mutex> lock(receiver->mutex);
        if (SoundAnalyser *analyser = receiver->analyser)
            QMetaObject::invokeMethod(analyser, [analyser, path, analysis] { analyser->store(path, analysis); },
                                      Qt::QueuedConnection);
    });
    return found != m_found.constEnd() ? &*found : nullptr;
}

void SoundAnalyser::forget(const QStringList &paths)
{
    for (const QString &path : paths) {
        m_found.remove(path);
        m_asked.remove(path);
    }
}

void SoundAnalyser::store(const QString &path, const SoundAnalysis &analysis)
{
    // A request forgotten meanwhile is asked again when wanted.
    const auto asked = m_asked.find(path);
    if (asked == m_asked.end())
        return;
    // An earlier answer without loudness, while one with it is still to
    // come: shown meanwhile.
    const bool more = *asked && analysis.ok && !analysis.measured;
    if (!more)
        m_asked.erase(asked);
    m_found.insert(path, analysis);
    emit analysed(path);
}
