#include "widgets/filedialog.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

FileDialog::FileDialog()
    : QDialog(nullptr)
{
    auto *layout = new QHBoxLayout;
    m_edit = new QLineEdit;
    m_add = new QPushButton(QStringLiteral("ADD"));
    m_cancel = new QPushButton(QStringLiteral("CANCEL"));
    layout->addWidget(m_edit);
    layout->addWidget(m_add);
    layout->addWidget(m_cancel);
    setLayout(layout);
    connect(m_add, SIGNAL(clicked()), this, SLOT(accept()));
    connect(m_cancel, SIGNAL(clicked()), this, SLOT(reject()));
}

void FileDialog::setText(const QString &text)
{
    m_edit->setText(text);
}

void FileDialog::setInputMask(const QString &mask)
{
    m_edit->setInputMask(mask);
}

QString FileDialog::text() const
{
    return m_edit->text();
}

void FileDialog::setAcceptText(const QString &caption)
{
    m_add->setText(caption);
}
