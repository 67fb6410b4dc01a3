#include "songs/shownname.h"

namespace ShownName {

QString isolated(const QString &name)
{
    bool turns = false;
    int open = 0; // the name's own isolates not closed in it
    for (const QChar c : name) {
        if (c.direction() == QChar::DirRLI || c.direction() == QChar::DirLRI || c.direction() == QChar::DirFSI)
            ++open;
        else if (c.direction() == QChar::DirPDI && open > 0)
            --open;
        switch (c.direction()) {
        case QChar::DirR:
        case QChar::DirAL:
        case QChar::DirRLE:
        case QChar::DirRLO:
        case QChar::DirLRE:
        case QChar::DirLRO:
        case QChar::DirPDF:
        case QChar::DirRLI:
        case QChar::DirLRI:
        case QChar::DirFSI:
        case QChar::DirPDI:
            turns = true;
            break;
        default:
            break;
        }
    }
    if (!turns)
        return name;
    // First strong isolate … pop directional isolate, after closing the
    // name's own isolates (its embeddings and overrides end with them).
    return QChar(0x2068) + name + QString(open, QChar(0x2069)) + QChar(0x2069);
}

} // namespace ShownName
