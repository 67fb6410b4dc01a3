/*
 * Helpers for link editors: a titled frame that fills the editor, and a field whose text is black
 * or red.
 */
#include "widgets/linkfield.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>

QGroupBox *LinkField::frame(QWidget *editor, const QString &title)
{
    auto *frame = new QGroupBox(title);
    // This installs the editor's layout, so the editor must not have one yet.
    auto *outer = new QHBoxLayout(editor);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    return frame;
}

void LinkField::show(QLineEdit *field, const QString &link, bool black)
{
    field->setText(link);
    QPalette palette;
    palette.setBrush(QPalette::Text, QBrush(black ? Qt::black : Qt::red));
    field->setPalette(palette);
}
