/*
 * Fills a temporary folder with a demo drive, or leaves it empty when populate is false, then
 * reads and writes files by their path relative to root(). The folder is deleted with the object.
 */
#include "tests/testdrive.h"

#include "tests/testsupport.h"
#include "tools/drivemaker.h"

TestDrive::TestDrive(bool populate)
{
    if (populate)
        m_ok = DriveMaker::writeDemoDrive(m_dir.path(), 0.5);
}

QString TestDrive::root() const
{
    return m_dir.path() + QLatin1Char('/');
}

QString TestDrive::path(const QString &relative) const
{
    return root() + relative;
}

QByteArray TestDrive::read(const QString &relative) const
{
    return TestSupport::readBytes(path(relative));
}

void TestDrive::write(const QString &relative, const QByteArray &bytes) const
{
    DriveMaker::writeFile(path(relative), bytes);
}
