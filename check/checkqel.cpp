#include "check/checkqel.h"

#include "songs/songfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLoggingCategory>
#include <QPushButton>
#include <QTableWidget>
#include <QTextCodec>
#include <QVBoxLayout>
#include <QtDebug>

CheckQel::CheckQel(const QString &drive)
    : QDialog(nullptr)
{
    auto *layout = new QVBoxLayout;
    setLayout(layout);
    setWindowTitle(QStringLiteral("Error qel"));

    m_table = new QTableWidget;
    layout->addWidget(m_table);
    m_count = new QLabel(QStringLiteral("Error count: 0"));
    layout->addWidget(m_count);
    m_ok = new QPushButton(QStringLiteral("OK"));
    layout->addWidget(m_ok);

    m_table->setColumnCount(1);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->horizontalHeader()->hide();

    m_drive = drive;
    QStringList failed;
    const QStringList files = listFiles(m_drive + QLatin1String("PLAYLIST"));
    for (const QString &path : files) {
        if (!checkFile(path))
            failed << path;
    }
    m_table->setRowCount(failed.size());
    for (int row = 0; row < failed.size(); ++row)
        m_table->setItem(row, 0, new QTableWidgetItem(failed.at(row)));
    m_count->setText(QStringLiteral("Error count: %1").arg(failed.size()));

    connect(m_ok, SIGNAL(clicked(bool)), this, SLOT(reject()));
}

QStringList CheckQel::listFiles(const QString &folder) const
{
    const QDir dir(folder);
    QStringList paths;
    const QStringList files = dir.entryList(QDir::Files, QDir::Unsorted);
    for (const QString &name : files)
        paths << dir.absolutePath() + QLatin1Char('/') + name;

    // A link to a folder may lead back to an ancestor: never walk into one.
    const QStringList folders = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Unsorted);
    for (const QString &name : folders) {
        QDir sub = dir;
        if (!sub.cd(name))
            continue;
        const QStringList below = listFiles(sub.absolutePath());
        for (const QString &path : below)
            paths << QFileInfo(path).absoluteFilePath();
    }
    return paths;
}

bool CheckQel::checkFile(const QString &path) const
{
    if (!path.contains(QLatin1String(".qel")))
        return true;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return true;
    static QTextCodec *const codec = QTextCodec::codecForName("Windows-1251");
    bool first = true;
    while (!file.atEnd()) {
        // No path is this long, so a longer line fails all the same.
        QString line = codec->toUnicode(file.readLine(SongFile::MaxLineBytes + 1));
        if (first && line.startsWith(QLatin1Char('>')))
            line.remove(0, 1);
        first = false;
        QString candidate = m_drive + line;
        candidate.remove(QLatin1Char('\n'));
        candidate.remove(QLatin1Char('\r'));
        if (QLoggingCategory::defaultCategory()->isDebugEnabled())
            qDebug() << candidate;
        if (!QFileInfo(candidate).isFile())
            return false;
    }
    return true;
}
