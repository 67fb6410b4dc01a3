#ifndef WAVEFORM_H
#define WAVEFORM_H

#include "audio/soundwindow.h"

#include <QStringList>
#include <QVector>
#include <QWidget>

#include <memory>

class SoundAnalyser;
struct SoundAnalysis;

// A song's waveform: T1, T2's clicks marked over it, and the play
// position. A press anywhere asks to play from there. The wheel and the
// + and − keys zoom in and out (0 shows the whole song), down to a few
// milliseconds; from a minute or less, the stretch shown is read to the
// frame, with T1's onsets and T2's clicks drawn where they start, so a
// click on its beat is seen. The peaks of the whole song are read off the
// window's thread and kept, so a long song shows at once the next time.
class Waveform : public QWidget
{
    Q_OBJECT
public:
    explicit Waveform(QWidget *parent = nullptr);
    ~Waveform() override;

    // T1 and T2 (either may be empty or no WAV file).
    void setFiles(const QStringList &files);
    void setPosition(quint32 ms, quint32 lengthMs);
    // Where T2's clicks are, as parts of T1's length (0 to 1); for tests
    // and for the eye.
    QVector<double> clickMarks() const;
    bool hasPeaks() const;
    // The part of the song shown: where it starts and how much of it (0 to
    // 1 of T1's length).
    double viewStart() const { return m_viewStart; }
    double viewSpan() const { return m_viewSpan; }
    // The stretch read to the frame and drawn; not ok while the whole
    // song, or more than a minute of it, is shown.
    const SoundWindow &shownWindow() const { return m_window; }
    // Shows seconds of the song from from (in seconds).
    void showSeconds(double from, double seconds);
    // Clicks to draw in T1's frames, in place of T2's (a click not yet
    // made); the one at movable (a frame; -1: none) can be dragged.
    void setClicks(const QVector<qint64> &frames, qint64 movable = -1);

    QSize sizeHint() const override { return {400, 56}; }

signals:
    // A press at this part of the song (0 to 1).
    void seekRequested(double fraction);
    // The stretch shown was read to the frame and drawn.
    void windowShown();
    // The movable click was dragged to this frame of T1.
    void clickMoved(qint64 frame);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Receiver;
    // Shows span of the song from start, zoomed about the part at (0 to 1).
    void zoom(double factor, double at);
    void setView(double start, double span);
    // Asks for the stretch shown to the frame, when it is short enough.
    void readWindow();
    double songSeconds() const;
    // What is known of T1 (null: nothing yet, or no T1).
    const SoundAnalysis *track1() const;
    // T1's frame under x, and the x of a frame of T1 (-1: none shown).
    qint64 frameAt(int x) const;
    double xOfFrame(qint64 frame) const;
    bool nearMovableClick(int x) const;

    SoundAnalyser *m_analyser;
    QStringList m_files;
    double m_position = -1; // part played; below 0 for none
    double m_viewStart = 0.0;
    double m_viewSpan = 1.0;
    double m_wantedFrom = -1; // a view asked for before the song's length was known (seconds)
    double m_wantedSeconds = 0;
    SoundWindow m_window;
    QVector<qint64> m_clicks; // given in place of T2's, when m_ownClicks
    bool m_ownClicks = false;
    qint64 m_movable = -1;
    bool m_dragging = false;
    quint64 m_asked = 0; // the last stretch asked for; older answers are dropped
    std::shared_ptr<Receiver> m_receiver;
};

#endif
