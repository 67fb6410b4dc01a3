/*
 * Draws a song's peaks with its clicks and play position, and lets the user zoom, seek and drag a
 * click. The view is m_viewStart and m_viewSpan, both fractions of the song; zooming and paging go
 * through setView(), which clamps them and calls readWindow(). For a short enough stretch that
 * queues a detailed read on a shared thread, and paintEvent() uses the result if it fits the view
 * exactly, else the analyser's coarser peaks. m_asked numbers the reads so that late ones are
 * dropped, and the Receiver keeps a reader from reaching a widget that is gone.
 */
#include "widgets/waveform.h"

#include "audio/soundanalyser.h"
#include "songs/filekind.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygonF>
#include <QThreadPool>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace {

constexpr double CloseSeconds = 60.0;  // shown to the frame from this long a stretch down
constexpr double LeastSeconds = 0.005; // the closest look: 5 ms across
constexpr double Step = 1.5;           // one notch of the wheel, one press of + or -

// Where stretches are read: one at a time, the newest wins. Never deleted:
// a read that hangs with its drive holds neither a window nor the exit.
QThreadPool &readers()
{
    // Made at the first call and shared by all waveforms, whose reads therefore queue behind one
    // another.
    static QThreadPool *pool = [] {
        auto *made = new QThreadPool;
        made->setMaxThreadCount(1);
        return made;
    }();
    return *pool;
}

} // namespace

// Reads hold a share of this, so it outlives the widget if need be. The mutex guards the pointer;
// wanted is atomic and is read without it.
struct Waveform::Receiver {
    std::mutex mutex;
    Waveform *waveform = nullptr;
    std::atomic<quint64> wanted{0}; // reads asked for before this one are dropped unread
};

Waveform::Waveform(QWidget *parent)
    : QWidget(parent)
    , m_analyser(new SoundAnalyser(this))
    , m_receiver(std::make_shared<Receiver>())
{
    m_receiver->waveform = this;
    // Without focus the zoom keys would not arrive.
    setFocusPolicy(Qt::StrongFocus);
    setObjectName(QStringLiteral("waveform"));
    setMinimumHeight(28);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setCursor(Qt::PointingHandCursor);
    setToolTip(tr("T1, with T2's clicks marked: press to play from there; "
                  "the wheel or + and − zoom in and out, 0 shows the whole song"));
    connect(m_analyser, &SoundAnalyser::analysed, this, [this](const QString &path) {
        // The analyser may still report a file of the song shown before.
        if (!m_files.contains(path))
            return;
        // A stretch asked for before the length was known is shown now. readWindow() still
        // follows, because setView() reads nothing when the view stays the same.
        if (m_wantedFrom >= 0 && songSeconds() > 0)
            showSeconds(m_wantedFrom, m_wantedSeconds);
        readWindow();
        update();
    });
}

// Waits at most for a reader that is just posting its result, then cuts the link. Results already
// queued are dropped by Qt with the widget.
Waveform::~Waveform()
{
    std::lock_guard<std::mutex> lock(m_receiver->mutex);
    m_receiver->waveform = nullptr;
}

// The first file is T1, the second T2, and either may be empty. The same list again changes
// nothing, so zoom and position survive it.
void Waveform::setFiles(const QStringList &files)
{
    if (files == m_files)
        return;
    m_files = files;
    m_position = -1;
    m_viewStart = 0.0;
    m_viewSpan = 1.0;
    m_window = SoundWindow();
    for (const QString &file : m_files) {
        if (!file.isEmpty())
            m_analyser->find(file, false);
    }
    // A stretch of the last song still being read is not shown; this one's
    // is read now if its peaks are known, else once they are.
    readWindow();
    update();
}

void Waveform::setPosition(quint32 ms, quint32 lengthMs)
{
    // 30,000 ms of 120,000 give 0.25. A length of zero gives -1, which stands for no position.
    const double position = lengthMs ? std::min(1.0, double(ms) / lengthMs) : -1;
    if (position == m_position)
        return;
    m_position = position;
    // Zoomed in, the view turns the page as the song plays past it.
    if (position >= 0 && m_viewSpan < 1.0 && (position < m_viewStart || position > m_viewStart + m_viewSpan))
        setView(position - 0.05 * m_viewSpan, m_viewSpan);
    update();
}

const SoundAnalysis *Waveform::track1() const
{
    return m_files.isEmpty() || m_files.first().isEmpty() ? nullptr : m_analyser->find(m_files.first(), false);
}

// Zero means the length is not known, or T1 could not be read; callers then leave the view alone.
double Waveform::songSeconds() const
{
    const SoundAnalysis *t1 = track1();
    return t1 && t1->ok && t1->rate > 0 ? double(t1->frames) / t1->rate : 0.0;
}

void Waveform::zoom(double factor, double at)
{
    const double seconds = songSeconds();
    if (seconds <= 0)
        return;
    // The smallest span is 5 ms as a part of the song, 0.000025 for one of 200 seconds. The min()
    // keeps the lower bound from passing the upper for a sound shorter than 5 ms.
    const double span = std::clamp(m_viewSpan / factor, std::min(1.0, LeastSeconds / seconds), 1.0);
    // The part at stays where it is on the screen.
    const double place = (at - m_viewStart) / m_viewSpan;
    // Zooming by 1.5 about 0.6 from the whole song gives a span of 0.667 and a start of 0.6 - 0.6
    // * 0.667 = 0.2, and 0.6 is still six tenths of the way across.
    setView(at - place * span, span);
}

void Waveform::setView(double start, double span)
{
    // The span comes first, as it limits the start: a start of 0.9 with a span of 0.2 is moved to
    // 0.8.
    span = std::clamp(span, 0.0, 1.0);
    start = std::clamp(start, 0.0, 1.0 - span);
    if (start == m_viewStart && span == m_viewSpan)
        return;
    m_viewStart = start;
    m_viewSpan = span;
    readWindow();
    update();
}

void Waveform::readWindow()
{
    const SoundAnalysis *t1 = track1();
    // Goes up even when nothing will be read, which makes a read still under way void.
    const quint64 asked = ++m_asked;
    m_receiver->wanted = asked;
    // A song of 240 seconds is read in detail from a span of 0.25 down; wider views use the peaks
    // alone.
    if (!t1 || !t1->ok || t1->rate <= 0 || m_viewSpan * t1->frames > CloseSeconds * t1->rate) {
        m_window = SoundWindow();
        return;
    }
    // paintEvent() works out the same two numbers and compares them, so both places must round
    // alike. At least one frame is asked for.
    const qint64 from = std::llround(m_viewStart * double(t1->frames));
    const qint64 to = std::max(from + 1, std::llround((m_viewStart + m_viewSpan) * double(t1->frames)));
    const int columns = std::max(1, width() - 2); // as paintEvent draws them
    const QString track1 = m_files.first();
    const QString track2 = m_files.value(1);
    readers().start([receiver = m_receiver, asked, track1, track2, from, to, columns] {
        // Superseded while it waited in the queue: the disk is not touched.
        if (receiver->wanted != asked)
            return;
        const SoundWindow window = SoundWindow::read(track1, track2, from, to, columns);
        // Locked after the read, not during it, so a hanging drive cannot block the destructor.
        std::lock_guard<std::mutex> lock(receiver->mutex);
        if (Waveform *waveform = receiver->waveform)
            QMetaObject::invokeMethod(
                waveform,
                [waveform, asked, window] {
                    // Tested again on the widget's thread, as the view may have moved since the
                    // result was posted.
                    if (asked != waveform->m_asked)
                        return;
                    waveform->m_window = window;
                    waveform->update();
                    emit waveform->windowShown();
                },
                Qt::QueuedConnection);
    });
}

bool Waveform::hasPeaks() const
{
    const SoundAnalysis *t1 = track1();
    return t1 && t1->ok && !t1->peaks.isEmpty();
}

// Gives clicks as parts of T1's length. Those set by setClicks() take the place of T2's, even when
// the list is empty.
QVector<double> Waveform::clickMarks() const
{
    QVector<double> marks;
    if (m_ownClicks) {
        const SoundAnalysis *t1 = track1();
        if (t1 && t1->ok && t1->frames > 0) {
            for (const qint64 frame : m_clicks)
                marks.append(double(frame) / double(t1->frames));
        }
        return marks;
    }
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
        // A bucket is first turned into seconds of T2, then into a part of T1: halfway through a
        // T2 of 100 seconds is 0.25 of a T1 of 200. Clicks after T1's end are left out.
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
    const SoundAnalysis *t1 = track1();
    if (!t1 || !t1->ok || t1->peaks.isEmpty()) {
        painter.setPen(palette().placeholderText().color());
        // No song (a playlist chosen, or nothing): nothing to say.
        const bool noSong = m_files.isEmpty() || !FileKind::isWavFile(m_files.first());
        painter.drawText(area, Qt::AlignCenter,
                         noSong              ? QString()
                             : t1 && !t1->ok ? tr("No waveform: T1 cannot be read")
                                             : tr("Reading the waveform…"));
        return;
    }
    // One pixel goes in adjusted() and one here, which makes width() - 2: the number of columns
    // readWindow() asks for and the mouse code reckons with.
    const int width = std::max(1, area.width() - 1);
    const double middle = area.center().y();
    const double half = area.height() / 2.0 - 1;
    const auto xOf = [&](double part) { return area.left() + 1 + (part - m_viewStart) / m_viewSpan * width; };
    const qint64 from = std::llround(m_viewStart * double(t1->frames));
    const qint64 to = std::max(from + 1, std::llround((m_viewStart + m_viewSpan) * double(t1->frames)));
    // After a zoom or resize the old window no longer fits, and the coarse peaks fill in until the
    // new read arrives.
    const bool close = m_window.ok && m_window.from == from && m_window.to == to && m_window.lows.size() == width;
    painter.setPen(palette().highlight().color());
    if (close) {
        // Read to the frame: one bar per column.
        for (int x = 0; x < width; ++x)
            painter.drawLine(QPointF(area.left() + 1 + x, middle - m_window.highs[x] * half),
                             QPointF(area.left() + 1 + x, middle - m_window.lows[x] * half));
    } else {
        // One bar per pixel, from the buckets under it.
        for (int x = 0; x < width; ++x) {
            const int first = int((m_viewStart + m_viewSpan * x / width) * SoundAnalysis::PeakCount);
            // Far in, several pixels fall within one bucket; each still gets at least that one.
            const int last = std::max(first + 1, int((m_viewStart + m_viewSpan * (x + 1) / width) * SoundAnalysis::PeakCount));
            // Starting from zero makes each bar touch the middle line.
            float low = 0.0f;
            float high = 0.0f;
            for (int b = first; b < last && b < SoundAnalysis::PeakCount; ++b) {
                // Peaks lie in pairs, the low of bucket b at 2b and its high at 2b + 1.
                low = std::min(low, t1->peaks[2 * b]);
                high = std::max(high, t1->peaks[2 * b + 1]);
            }
            painter.drawLine(QPointF(area.left() + 1 + x, middle - high * half),
                             QPointF(area.left() + 1 + x, middle - low * half));
        }
    }
    const auto frameX = [&](qint64 frame) { return area.left() + 1 + double(frame - from) / double(to - from) * width; };
    if (close) {
        // T1's onsets: where its sounds start, a thin line through it.
        QColor onset = palette().link().color();
        onset.setAlpha(170);
        painter.setPen(QPen(onset, 1, Qt::DashLine));
        for (const qint64 frame : m_window.onsets)
            painter.drawLine(QPointF(frameX(frame), area.top() + 1), QPointF(frameX(frame), area.bottom() - 1));
    }
    // T2's clicks: ticks along the top and the bottom, on their frame when
    // read close.
    QColor tick = palette().text().color();
    tick.setAlpha(close ? 230 : 140);
    painter.setPen(QPen(tick, close ? 2 : 1));
    const int tickLength = close ? std::max(6, area.height() / 4) : 6;
    QVector<double> ticks;
    if (close) {
        // The end is exclusive, as in the frames read.
        for (const qint64 frame : m_ownClicks ? m_clicks : m_window.clicks) {
            if (frame >= from && frame < to)
                ticks.append(frameX(frame));
        }
    } else {
        for (const double mark : clickMarks()) {
            if (mark >= m_viewStart && mark <= m_viewStart + m_viewSpan)
                ticks.append(xOf(mark));
        }
    }
    for (const double x : ticks) {
        painter.drawLine(QPointF(x, area.top() + 1), QPointF(x, area.top() + tickLength));
        painter.drawLine(QPointF(x, area.bottom() - tickLength), QPointF(x, area.bottom() - 1));
    }
    // The click that can be dragged: a line through the song, a handle on top.
    if (m_ownClicks && m_movable >= 0) {
        // Comes back as -1 when T1's length is unknown, which the test below rejects.
        const double x = xOfFrame(m_movable);
        if (x >= area.left() && x <= area.right()) {
            const QColor handle = palette().link().color();
            painter.setPen(QPen(handle, 2));
            painter.drawLine(QPointF(x, area.top() + 1), QPointF(x, area.bottom() - 1));
            painter.setBrush(handle);
            painter.drawPolygon(QPolygonF({QPointF(x - 5, area.top() + 1), QPointF(x + 5, area.top() + 1),
                                           QPointF(x, area.top() + 8)}));
        }
    }
    // With no position, -1 lies before the start of the view and no line is drawn.
    if (m_position >= m_viewStart && m_position <= m_viewStart + m_viewSpan) {
        painter.setPen(QPen(Qt::red, 2));
        const double x = xOf(m_position);
        painter.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
    }
    // Zoomed in: how much of the song is shown.
    if (m_viewSpan < 1.0) {
        const double seconds = m_viewSpan * double(t1->frames) / t1->rate;
        // 12.3 seconds show as "12 s", 2.5 as "2.5 s" and a quarter second as "250 ms".
        const QString shown = seconds >= 1.0 ? QStringLiteral("%1 s").arg(seconds, 0, 'f', seconds >= 10 ? 0 : 1)
                                             : tr("%1 ms").arg(qRound(seconds * 1000));
        painter.setPen(palette().text().color());
        painter.drawText(area.adjusted(4, 2, -4, -2), Qt::AlignRight | Qt::AlignTop, shown);
    }
}

void Waveform::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !hasPeaks()) {
        QWidget::mousePressEvent(event);
        return;
    }
    // Tested before seeking, so that taking hold of the click does not also move the play
    // position.
    if (nearMovableClick(event->pos().x())) {
        m_dragging = true;
        return;
    }
    const int width = std::max(1, rect().width() - 2);
    // In a view from 0.5 to 0.75 with 400 columns, a press at x = 201 is halfway along and seeks
    // to 0.625.
    const double along = std::clamp(double(event->pos().x() - 1) / width, 0.0, 1.0);
    emit seekRequested(std::clamp(m_viewStart + along * m_viewSpan, 0.0, 1.0));
}

void Waveform::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging) {
        // This just reports the frame. The line follows once setClicks() is called with the new
        // place.
        emit clickMoved(frameAt(event->pos().x()));
        return;
    }
    // Moves without a button pressed arrive because setClicks() turns mouse tracking on.
    if (m_movable >= 0)
        setCursor(nearMovableClick(event->pos().x()) ? Qt::SizeHorCursor : Qt::PointingHandCursor);
    QWidget::mouseMoveEvent(event);
}

void Waveform::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_dragging) {
        m_dragging = false;
        emit clickMoved(frameAt(event->pos().x()));
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

qint64 Waveform::frameAt(int x) const
{
    const SoundAnalysis *t1 = track1();
    if (!t1 || !t1->ok)
        return 0;
    const int width = std::max(1, rect().width() - 2);
    // Limited to the song and not to the view, so a drag beyond the edge reaches frames outside
    // what is shown. The result may equal the frame count, one past the last frame.
    const double part = std::clamp(m_viewStart + double(x - 1) / width * m_viewSpan, 0.0, 1.0);
    return std::llround(part * double(t1->frames));
}

// The reverse of frameAt(). Frames outside the view give an x outside the widget, which may be
// negative too.
double Waveform::xOfFrame(qint64 frame) const
{
    const SoundAnalysis *t1 = track1();
    if (!t1 || !t1->ok || t1->frames <= 0)
        return -1;
    const int width = std::max(1, rect().width() - 2);
    return 1 + (double(frame) / double(t1->frames) - m_viewStart) / m_viewSpan * width;
}

bool Waveform::nearMovableClick(int x) const
{
    if (!m_ownClicks || m_movable < 0)
        return false;
    const double at = xOfFrame(m_movable);
    // Six pixels to either side, a little more than the painted handle's five.
    return at >= 0 && std::fabs(at - x) <= 6.0;
}

void Waveform::showSeconds(double from, double seconds)
{
    const double length = songSeconds();
    // Kept until the analyser reports the song; a negative m_wantedFrom means nothing is waiting.
    if (length <= 0) {
        m_wantedFrom = from;
        m_wantedSeconds = seconds;
        return;
    }
    m_wantedFrom = -1;
    // Ten seconds from 30 in a song of 200 become a start of 0.15 and a span of 0.05; setView()
    // pulls in what runs over the end.
    setView(from / length, std::max(seconds, LeastSeconds) / length);
}

// Frames count along T1. A negative movable means that no click can be dragged.
void Waveform::setClicks(const QVector<qint64> &frames, qint64 movable)
{
    m_clicks = frames;
    m_ownClicks = true;
    m_movable = movable;
    setMouseTracking(movable >= 0);
    update();
}

void Waveform::wheelEvent(QWheelEvent *event)
{
    if (!hasPeaks() || event->angleDelta().y() == 0) {
        QWidget::wheelEvent(event);
        return;
    }
    const int width = std::max(1, rect().width() - 2);
    const double along = std::clamp((event->position().x() - 1) / width, 0.0, 1.0);
    // A wheel notch is 120 units: two notches zoom by 1.5 squared, 2.25, one notch back by 1 /
    // 1.5, and a touchpad's smaller steps by fractions of a notch.
    zoom(std::pow(Step, event->angleDelta().y() / 120.0), m_viewStart + along * m_viewSpan);
    event->accept();
}

void Waveform::keyPressEvent(QKeyEvent *event)
{
    // About the play position when it is in view, else about the middle.
    const bool playingInView = m_position >= m_viewStart && m_position <= m_viewStart + m_viewSpan;
    const double at = playingInView ? m_position : m_viewStart + m_viewSpan / 2.0;
    switch (event->key()) {
    case Qt::Key_Plus:
    // Where + is typed as Shift and =, the key works without Shift too.
    case Qt::Key_Equal:
        zoom(Step, at);
        break;
    case Qt::Key_Minus:
        zoom(1.0 / Step, at);
        break;
    case Qt::Key_0:
        setView(0.0, 1.0);
        break;
    default:
        // Other keys go on to the base class, which leaves them for the parent.
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void Waveform::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A new width means another number of columns, so the stretch read before no longer fits.
    readWindow();
}
