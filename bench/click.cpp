// Click tracks: the time to render a click for a long song, over the song's
// length, and against filling the same samples with silence in the same run:
//   click [MINUTES]   (default 60)
#include "audio/clickmaker.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char *argv[])
{
    const double minutes = argc > 1 ? std::max(0.1, std::atof(argv[1])) : 60.0;
    const int rate = 48000;
    const qint64 frames = qint64(minutes * 60 * rate);
    ClickMaker::Settings settings;
    settings.bpm = 123.45;
    settings.countInBars = 1;
    settings.offsetMs = 2000;
    double render = 1e9;
    double fill = 1e9;
    size_t clicks = 0;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer timer;
        timer.start();
        const std::vector<float> track = ClickMaker::render(settings, rate, frames);
        render = std::min(render, timer.nsecsElapsed() / 1e9);
        clicks = size_t(ClickMaker::clicks(settings, rate, frames).size());
        timer.restart();
        std::vector<float> silence(size_t(frames), 0.0f);
        fill = std::min(fill, timer.nsecsElapsed() / 1e9);
        if (track.size() != silence.size())
            return 1;
    }
    std::printf("click for %.0f min at %d Hz (%zu clicks): %.3f s, ratio to real time %.5f (goal <= 0.01); "
                "a silent buffer of that length %.3f s\n",
                minutes, rate, clicks, render, render / (minutes * 60), fill);
    return 0;
}
