/*
 * Stores the document that the class's inline methods forward to.
 */
#include "panels/drivework.h"

DriveWork::DriveWork(DriveDocument *document, QObject *parent)
    : QObject(parent)
    , m_document(document)
{
}
