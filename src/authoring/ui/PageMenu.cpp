#include "authoring/ui/PageMenu.h"

CPageMenu::CPageMenu(QWidget* parent)
    : CViewPage(parent)
{
    setObjectName(QStringLiteral("CPageMenu"));
}
