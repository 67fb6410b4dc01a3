/*
 * Offers a list of drives and a folder picker, and leaves one result in m_chosen whichever way the
 * user decides. The OK button, activating a list row and picking a folder all end in accept(), and
 * the handler of the accepted signal takes the list's current row only if no folder was picked.
 */
#include "widgets/otherdrivedialog.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Ends a path in exactly the form chosen() promises: "/media/usb" becomes "/media/usb/", and "E:/"
// stays as it is.
QString asRoot(const QString &folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

} // namespace

OtherDriveDialog::OtherDriveDialog(const QString &title, const QString &text, const QStringList &drives, QWidget *parent)
    : QDialog(parent)
    , m_list(new QListWidget(this))
{
    setWindowTitle(title);
    auto *label = new QLabel(text, this);
    label->setWordWrap(true);
    m_list->setObjectName(QStringLiteral("otherDrives"));
    for (const QString &drive : drives) {
        auto *item = new QListWidgetItem(QDir::toNativeSeparators(drive), m_list);
        // The row shows native separators, so the path with forward slashes is kept beside it as
        // the value to return.
        item->setData(Qt::UserRole, asRoot(drive));
    }
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton *ok = buttons->button(QDialogButtonBox::Ok);
    ok->setEnabled(false);
    QPushButton *folder = buttons->addButton(tr("Folder on This Computer..."), QDialogButtonBox::ActionRole);
    // Queued: the press ends before the folder picker's own loop begins.
    connect(folder, &QPushButton::clicked, this, &OtherDriveDialog::pickFolder, Qt::QueuedConnection);
    // The item is null when the list has no current row, which turns OK off again.
    connect(m_list, &QListWidget::currentItemChanged, this, [ok](QListWidgetItem *item) { ok->setEnabled(item); });
    connect(m_list, &QListWidget::itemActivated, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(this, &QDialog::accepted, this, [this] {
        if (m_chosen.isEmpty() && m_list->currentItem())
            m_chosen = m_list->currentItem()->data(Qt::UserRole).toString();
    });
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_list);
    if (drives.isEmpty()) {
        m_list->hide();
        label->setText(text + tr("\nNo other drive is connected: choose a folder on this computer."));
    }
    layout->addWidget(buttons);
    resize(480, drives.isEmpty() ? 120 : 300);
}

void OtherDriveDialog::pickFolder()
{
    QFileDialog picker(nullptr);
    picker.setWindowTitle(windowTitle());
    picker.setFileMode(QFileDialog::Directory);
    picker.setOption(QFileDialog::ShowDirsOnly);
    if (picker.exec() != QDialog::Accepted || picker.selectedFiles().isEmpty())
        return;
    // Set before accept(), whose accepted signal would otherwise fill m_chosen from the list.
    m_chosen = asRoot(picker.selectedFiles().first());
    accept();
}
