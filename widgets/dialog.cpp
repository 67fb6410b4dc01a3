/*
 * Fills a dialog that its designer form lays out. Later additions are placed by hand at fixed
 * coordinates, so adding the detail line or a choice also moves or resizes what is already there.
 */
#include "widgets/dialog.h"

#include "ui_dialog.h"

#include <QLabel>
#include <QPushButton>

Dialog::Dialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::Dialog)
{
    ui->setupUi(this);
}

Dialog::~Dialog()
{
    delete ui;
}

void Dialog::setText(const QString &text)
{
    ui->label->setText(text);
}

void Dialog::setDetail(const QString &detail)
{
    // The label is looked up by its object name, so only the first call makes it and grows the
    // dialog; later calls just replace the text.
    auto *label = findChild<QLabel *>(QStringLiteral("detail"));
    if (!label) {
        // Room under the question, the buttons moved down by as much.
        label = new QLabel(this);
        label->setObjectName(QStringLiteral("detail"));
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignCenter);
        label->setTextFormat(Qt::PlainText);
        const int extra = 48;
        label->setGeometry(10, ui->label->geometry().bottom() + 4, ui->label->width(), extra - 4);
        ui->buttonBox->move(ui->buttonBox->x(), ui->buttonBox->y() + extra);
        resize(width(), height() + extra);
    }
    label->setText(detail);
}

void Dialog::addChoice(const QString &text, int code)
{
    QPushButton *button = ui->buttonBox->addButton(text, QDialogButtonBox::ActionRole);
    // done() closes the dialog with code as its result, so 0 and 1 would read as Rejected and
    // Accepted.
    connect(button, &QPushButton::clicked, this, [this, code] { done(code); });
    ui->buttonBox->setGeometry(10, ui->buttonBox->y(), 371, 32);
}

void Dialog::setAcceptText(const QString &text)
{
    ui->buttonBox->button(QDialogButtonBox::Ok)->setText(text);
}
