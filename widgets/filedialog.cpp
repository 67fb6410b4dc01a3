/*
 * Builds the name dialog in code: a prompt line above a row with the edit and its two buttons,
 * which close the dialog as accepted or rejected. The caller sets the texts beforehand and reads
 * text() afterwards.
 */
#include "widgets/filedialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

FileDialog::FileDialog()
    : QDialog(nullptr)
{
    auto *outer = new QVBoxLayout;
    m_prompt = new QLabel;
    m_prompt->setObjectName(QStringLiteral("namePrompt"));
    m_prompt->setTextFormat(Qt::PlainText);
    // Hidden until setPrompt gives it words, so it takes no room.
    m_prompt->hide();
    auto *layout = new QHBoxLayout;
    m_edit = new QLineEdit;
    m_prompt->setBuddy(m_edit);
    m_add = new QPushButton(tr("ADD"));
    m_cancel = new QPushButton(tr("CANCEL"));
    layout->addWidget(m_edit);
    layout->addWidget(m_add);
    layout->addWidget(m_cancel);
    outer->addWidget(m_prompt);
    outer->addLayout(layout);
    // The widgets were made without a parent; setting the layout makes the dialog own them.
    setLayout(outer);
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

void FileDialog::setPrompt(const QString &prompt)
{
    m_prompt->setText(prompt);
    // An empty prompt hides the line again.
    m_prompt->setVisible(!prompt.isEmpty());
}

void FileDialog::setAcceptText(const QString &caption)
{
    m_add->setText(caption);
}
