/*
 * Stores and hands out whole progress reports under one mutex, so a reader never sees one report's
 * value with another's text.
 */
#include "library/jobprogress.h"

void JobProgress::report(qint64 value, qint64 maximum, const QString &text)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_report.value = value;
    m_report.maximum = maximum;
    m_report.text = text;
    ++m_report.count;
}

JobProgress::Report JobProgress::latest() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_report;
}
