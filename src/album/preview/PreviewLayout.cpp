#include "album/preview/PreviewLayout.h"

#include "datamodel/DVDProject.h"

#include <algorithm>

QRect PreviewBox(QSize available, bool wide, const PreviewBoxRule& rule)
{
    const int a = wide ? 16 : 4, b = wide ? 9 : 3;
    const int W = available.width(), H = available.height();
    const int unit = std::max(0, std::min((H - rule.marginH) / b, (W - rule.marginW) / a));
    int w = a * unit, h = b * unit;
    if (wide) {
        if (w > rule.maxWide) {
            w = rule.maxWide;
            h = 9 * (rule.maxWide / 16);
        } else if (w < 256) {
            w = 256;
            h = 144;
        }
    } else if (w > rule.maxNarrow) {
        w = rule.maxNarrow;
        h = 3 * (rule.maxNarrow / 4);
    } else if (w < 256) {
        w = 256;
        h = 192;
    }
    int x = (W - w) / 2;
    if (x < 0)
        x = 20;
    return QRect(x, (H - h) / 2, w, h);
}

QSize PreviewRenderSize(QSize display)
{
    int w = display.width(), h = display.height();
    if (w <= 0 || h <= 0)
        return QSize(480, 360);
    const double r = double(h) / w;
    if (w > 1024) {
        h = int(r * 1024);
        w = 1024;
    }
    if (h > 768) {
        h = 768;
        w = int(768 / r);
    }
    w = (w + 3) & ~3;
    return QSize(std::max(4, w), std::max(2, h));
}

bool IsWideProject(const CDVDProject* project)
{
    const _PROJECT_OPTIONS_DATA* o = project ? project->GetOptionsData() : nullptr;
    return o && o->nCorrection == 2;
}
