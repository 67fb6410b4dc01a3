#include "widgets/waveform.h"

#include "audio/soundanalyser.h"
#include "songs/filekind.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

Waveform::Waveform(QWidget *parent)
    : QWidget(parent)
    , m_analyser(new SoundAnalyser(this))
{
    setObjectName(QStringLiteral("waveform"));
    setMinimumHeight(28);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setCursor(Qt::PointingHandCursor);
    setToolTip(QStringLiteral("T1, with T2's clicks marked: press to play from there"));
    connect(m_analyser, &SoundAnalyser::analysed, this, [this](const QString &path) {
        if (m_files.contains(path))
            update();
    });
}

void Waveform::setFiles(const QStringList &files)
{
    if (files == m_files)
        return;
    m_files = files;
    m_position = -1;
    for (const QString &file : m_files) {
        if (!file.isEmpty())
            m_analyser->find(file, false);
    }
    update();
}

void Waveform::setPosition(quint32 ms, quint32 lengthMs)
{
    const double position = lengthMs ? std::min(1.0, double(ms) / lengthMs) : -1;
    if (position == m_position)
        return;
    m_position = position;
    update();
}

bool Waveform::hasPeaks() const
{
    const SoundAnalysis *t1 = m_files.isEmpty() || m_files.first().isEmpty() ? nullptr
                                                                               : m_analyser->find(m_files.first(), false);
    return t1 && t1->ok && !t1->peaks.isEmpty();
}

QVector<double> Waveform::clickMarks() const
{
    QVector<double> marks;
    if (m_files.size() < 2 || m_files.first().isEmpty() || m_files.at(1).isEmpty())
        return marks;
    const SoundAnalysis *t1 = m_analyser->find(m_files.first(), false);
    const SoundAnalysis *t2 = m_analyser->find(m_files.at(1), false);
    if (!t1 || !t2 || !t1->ok || !t2->ok || t1->rate <= 0 || t2->rate <= 0 || t1->frames <= 0)
        return marks;
    // On T1's time line: T2 may be of another length or rate.
    const double t1Seconds = double(t1->frames) / t1->rate;
    const double t2Seconds = double(t2->frames) / t2->rate;
    for (int bucket : t2->onsets()) {
        const double at = double(bucket) / SoundAnalysis::PeakCount * t2Seconds / t1Seconds;
        if (at <= 1.0)
            marks.append(at);
    }
    return marks;
}

void Waveform::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect area = rect().adjusted(0, 1, -1, -2);
    painter.fillRect(area, palette().base());
    painter.setPen(palette().mid().color());
    painter.drawRect(area);
    const SoundAnalysis *t1 = m_files.isEmpty() || m_files.first().isEmpty() ? nullptr
                                                                               : m_analyser->find(m_files.first(), false);
    if (!t1 || !t1->ok || t1->peaks.isEmpty()) {
        painter.setPen(palette().placeholderText().color());
        // No song (a playlist chosen, or nothing): nothing to say.
        const bool noSong = m_files.isEmpty() || !FileKind::isWavFile(m_files.first());
        painter.drawText(area, Qt::AlignCenter,
                         noSong ? QString()
                         : t1 && !t1->ok                                   ? QStringLiteral("No waveform: T1 cannot be read")
                                                                           : QStringLiteral("Reading the waveform…"));
        return;
    }
    const int width = std::max(1, area.width() - 1);
    const double middle = area.center().y();
    const double half = area.height() / 2.0 - 1;
    // One bar per pixel, from the buckets under it.
    painter.setPen(palette().highlight().color());
    for (int x = 0; x < width; ++x) {
        const int from = x * SoundAnalysis::PeakCount / width;
        const int to = std::max(from + 1, (x + 1) * SoundAnalysis::PeakCount / width);
        float low = 0.0f;
        float high = 0.0f;
        for (int b = from; b < to && b < SoundAnalysis::PeakCount; ++b) {
            low = std::min(low, t1->peaks[2 * b]);
            high = std::max(high, t1->peaks[2 * b + 1]);
        }
        painter.drawLine(QPointF(area.left() + 1 + x, middle - high * half),
                         QPointF(area.left() + 1 + x, middle - low * half));
    }
    // T2's clicks: short ticks along the top and the bottom.
    QColor tick = palette().text().color();
    tick.setAlpha(140);
    painter.setPen(tick);
    for (double mark : clickMarks()) {
        const double x = area.left() + 1 + mark * width;
        painter.drawLine(QPointF(x, area.top() + 1), QPointF(x, area.top() + 6));
        painter.drawLine(QPointF(x, area.bottom() - 6), QPointF(x, area.bottom() - 1));
    }
    if (m_position >= 0) {
        painter.setPen(QPen(Qt::red, 2));
        const double x = area.left() + 1 + m_position * width;
        painter.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
    }
}

void Waveform::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !hasPeaks()) {
        QWidget::mousePressEvent(event);
        return;
    }
    const int width = std::max(1, rect().width() - 2);
    emit seekRequested(std::clamp(double(event->pos().x() - 1) / width, 0.0, 1.0));
}
