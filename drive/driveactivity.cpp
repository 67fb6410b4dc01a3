/*
 * Keeps one atomic time stamp for the whole process, on a steady clock that changes to the system
 * time cannot move.
 */
#include "drive/driveactivity.h"

#include <atomic>
#include <chrono>

namespace {
std::atomic<qint64> s_last{-1};
}

qint64 DriveActivity::nowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void DriveActivity::note()
{
    s_last = nowMs();
}

qint64 DriveActivity::lastMs()
{
    return s_last.load();
}
