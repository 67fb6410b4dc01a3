#ifndef WAVEFORM_H
#define WAVEFORM_H

#include <QStringList>
#include <QVector>
#include <QWidget>

class SoundAnalyser;

// An overview of a song: T1's waveform, T2's clicks marked over it, and
// the play position. A press anywhere asks to play from there. The peaks
// are read off the window's thread and kept, so a long song shows at once
// the next time.
class Waveform : public QWidget
{
    Q_OBJECT
public:
    explicit Waveform(QWidget *parent = nullptr);

    // T1 and T2 (either may be empty or no WAV file).
    void setFiles(const QStringList &files);
    void setPosition(quint32 ms, quint32 lengthMs);
    // Where T2's clicks are, as parts of T1's length (0 to 1); for tests
    // and for the eye.
    QVector<double> clickMarks() const;
    bool hasPeaks() const;

    QSize sizeHint() const override { return {400, 56}; }

signals:
    // A press at this part of the song (0 to 1).
    void seekRequested(double fraction);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    SoundAnalyser *m_analyser;
    QStringList m_files;
    double m_position = -1; // part played; below 0 for none
};

#endif
