#include "authoring/menu/PageMenu.h"

CPageMenu::CPageMenu(QWidget* parent)
    : CViewPage(parent)
{
    setObjectName(QStringLiteral("CPageMenu"));
}
