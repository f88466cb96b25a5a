#include "burning/BurnPage.h"

CBurnPage::CBurnPage(QWidget* parent)
    : CViewPage(parent)
{
    setObjectName(QStringLiteral("CBurnPage"));
}
