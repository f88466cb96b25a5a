#include "album/organise/PageEditorNew.h"

CPageEditorNew::CPageEditorNew(QWidget* parent)
    : CViewPage(parent)
{
    setObjectName(QStringLiteral("CPageEditorNew"));
}
