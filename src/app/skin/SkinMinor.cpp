#include "app/skin/SkinMinor.h"

#include "app/skin/Skin.h"
#include "controls/buttonbar/CoolButtonBar.h"
#include "platform/core/Paths.h"
#include "platform/xml/XMLParse.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

namespace {

QString minorPath(const char* part)
{
    return QStringLiteral("//skins/skin_minor/") + QLatin1String(part);
}

QString bitmapPath(const QString& partPath, int id)
{
    return QStringLiteral("%1/bitmap[@id=\"%2\"]").arg(partPath).arg(id);
}

// Opens the owner's skin file; false when there is no owner or no file.
bool openSkin(const CSkinMinor* owner, CXMLParse& parser)
{
    return owner && parser.InitXMLParse(owner->GetSkinFilePath());
}

// Opens the owner's skin file and reads the skin folder and the folder of the
// part at partPath; false when the file can't be opened.
bool openPart(const CSkinMinor* owner, CXMLParse& parser, const QString& partPath, QString* skinFolder,
              QString* partFolder)
{
    if (!openSkin(owner, parser))
        return false;
    *skinFolder = SkinAttribute(parser, QStringLiteral("//skins/skin"), "folder");
    *partFolder = SkinAttribute(parser, partPath, "folder");
    return true;
}

// <app folder>/skins/<skin folder>/<part folder>/<file>.
QString partFile(const CSkinMinor* owner, const QString& skinFolder, const QString& partFolder, const QString& file)
{
    const QString skins = qfu::joinPath(owner->GetAppFolder(), QStringLiteral("skins"));
    return SkinPath(qfu::joinPath(skins, skinFolder), partFolder, file);
}

QImage loadImage(const QString& path)
{
    QImage image;
    if (!path.isEmpty())
        image.load(path);
    return image;
}

// The mapping of a bitmap's greys onto the palette's 3-D colours: the face,
// shadow and light greys the artwork is drawn with take the colours the
// surrounding controls are drawn in.
QImage mapTo3DColours(QImage image)
{
    if (image.isNull())
        return image;
    const QPalette palette = QGuiApplication::palette();
    const struct { QRgb from; QRgb to; } map[] = {
        {qRgb(128, 128, 128), palette.color(QPalette::Dark).rgb()},
        {qRgb(192, 192, 192), palette.color(QPalette::Button).rgb()},
        {qRgb(223, 223, 223), palette.color(QPalette::Midlight).rgb()},
    };
    image = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            for (const auto& m : map) {
                if (line[x] == m.from) {
                    line[x] = m.to;
                    break;
                }
            }
        }
    }
    return image;
}

int slotOf(int index, int count)
{
    return ((index % count) + count) % count;
}

} // namespace

// ---- hint pictures ----

CSkinHintBitmaps::CSkinHintBitmaps(CSkinMinor* owner)
    : m_owner(owner)
{
}

CSkinHintBitmaps::~CSkinHintBitmaps() = default;

QImage CSkinHintBitmaps::LoadDialogHintBitmap(int id)
{
    QImage& slot = m_bitmaps[size_t(slotOf(id, kCount))];
    if (slot.isNull() && m_owner) {
        CXMLParse parser;
        const QString part = minorPath("dialog_hint_bitmap");
        QString skinFolder, folder;
        if (!openPart(m_owner, parser, part, &skinFolder, &folder))
            return QImage();
        const QString file = SkinAttribute(parser, bitmapPath(part, slotOf(id, kCount)), "background");
        if (!file.isEmpty())
            slot = loadImage(partFile(m_owner, skinFolder, folder, file));
    }
    return slot;
}

QImage CSkinHintBitmaps::LoadDialogHintBitmap(int id, int width)
{
    return WidenHintBitmap(LoadDialogHintBitmap(id), width);
}

QImage WidenHintBitmap(const QImage& picture, int width)
{
    if (picture.isNull() || width <= 0 || width == picture.width())
        return picture;
    if (width < picture.width())
        return picture.copy(0, 0, width, picture.height());
    // The sign sits in the left three tenths, the ornaments in the right
    // two fifths; between them the picture is plain (a gradient), which
    // stretches without showing it.
    const int w = picture.width(), h = picture.height();
    const int left = w * 3 / 10, right = w * 2 / 5, middle = w - left - right;
    QImage wide(width, h, picture.format());
    wide.setDevicePixelRatio(picture.devicePixelRatio());
    // The middle is scaled on its own, so that the stretch reads no pixel
    // of the sign or the ornaments.
    const QImage stretched = picture.copy(left, 0, middle, h).scaled(width - left - right, h, Qt::IgnoreAspectRatio,
                                                                      Qt::SmoothTransformation);
    QPainter p(&wide);
    p.drawImage(QPoint(0, 0), picture, QRect(0, 0, left, h));
    p.drawImage(QPoint(left, 0), stretched);
    p.drawImage(QPoint(width - right, 0), picture, QRect(w - right, 0, right, h));
    return wide;
}

void CSkinHintBitmaps::FreeAll()
{
    for (QImage& image : m_bitmaps)
        image = QImage();
}

// ---- miscellaneous bitmaps ----

CSkinMiscBitmaps::CSkinMiscBitmaps(CSkinMinor* owner)
    : m_owner(owner)
{
}

CSkinMiscBitmaps::~CSkinMiscBitmaps() = default;

void CSkinMiscBitmaps::Load()
{
    CXMLParse parser;
    const QString part = minorPath("misc_bitmap");
    QString skinFolder, folder;
    if (!openPart(m_owner, parser, part, &skinFolder, &folder))
        return;
    QString paths[kBitmapCount];
    for (int i = 0; i < kBitmapCount; ++i)
        paths[i] = partFile(m_owner, skinFolder, folder, SkinAttribute(parser, bitmapPath(part, i), "file"));
    auto bitmap = [&paths](int id) { return loadImage(paths[id]); };

    m_arrow1 = mapTo3DColours(bitmap(0));
    m_arrow2 = mapTo3DColours(bitmap(1));

    m_list1.Create(QSize(112, 86));
    for (int id : {2, 3, 4})
        m_list1.Add(bitmap(id));
    m_list2.Create(QSize(32, 32));
    m_list2.Add(bitmap(5));

    const QImage badge = bitmap(6);
    const QSize badgeSize = badge.width() > 0 && badge.height() > 0 ? badge.size() : QSize(11, 11);
    m_list3.Create(badgeSize);
    m_list3.Add(badge);
    for (int id : {7, 8, 9})
        m_list3.Add(bitmap(id));

    m_list4.Create(QSize(78, 78));
    for (int id : {10, 11, 12})
        m_list4.Add(bitmap(id));
    m_list5.Create(QSize(13, 13), true, 0xFFFFFF);
    m_list5.Add(bitmap(13));
    m_list6.Create(QSize(16, 16), true, 0x0000FF);
    m_list6.Add(bitmap(14));
    m_list7.Create(QSize(16, 16), true, 0x0000FF);
    m_list7.Add(bitmap(15));

    m_bitmap1 = bitmap(16);
    m_bitmap2 = bitmap(17);
    m_bitmap3 = bitmap(18);
}

// ---- output-format pictures ----

CSkinOutputFormatIcons::CSkinOutputFormatIcons(CSkinMinor* owner)
    : m_owner(owner)
{
}

CSkinOutputFormatIcons::~CSkinOutputFormatIcons() = default;


void CSkinOutputFormatIcons::GetBitmaps(int index, QImage* full, QImage* small)
{
    const size_t slot = size_t(slotOf(index, kCount));
    if (m_full[slot].isNull() && m_owner) {
        CXMLParse parser;
        const QString part = minorPath("output_format_group");
        QString skinFolder, folder;
        if (openPart(m_owner, parser, part, &skinFolder, &folder)) {
            if (m_coloursNotRead) {
                m_coloursNotRead = FALSE;
                parser.GetElementAttributeColor(part, QStringLiteral("bk_color"), bk_color);
                parser.GetElementAttributeColor(part, QStringLiteral("bk_select_color"), bk_select_color);
                parser.GetElementAttributeColor(part, QStringLiteral("text_color"), text_color);
                parser.GetElementAttributeColor(part, QStringLiteral("text_select_color"), text_select_color);
            }
            const QString file = SkinAttribute(parser, bitmapPath(part, int(slot)), "file");
            if (!file.isEmpty())
                m_full[slot] = loadImage(partFile(m_owner, skinFolder, folder, file));
            if (!m_full[slot].isNull())
                m_small[slot] = m_full[slot].scaled(kSmallWidth, kSmallHeight, Qt::IgnoreAspectRatio,
                                                    Qt::SmoothTransformation);
        }
    }
    if (full)
        *full = m_full[slot];
    if (small)
        *small = m_small[slot];
}

void CSkinOutputFormatIcons::FreeAll()
{
    for (size_t i = 0; i < size_t(kCount); ++i) {
        m_full[i] = QImage();
        m_small[i] = QImage();
    }
}

// ---- album list tiles ----

CSkinAlbumList::CSkinAlbumList(CSkinMinor* owner)
    : m_owner(owner)
{
}

void CSkinAlbumList::Load()
{
    QString* fields[6] = {&m_normal, &m_selected, &m_grayed, &m_normalVideo, &m_selectedVideo, &m_grayedVideo};
    const char* names[6] = {"normal", "selected", "grayed", "normal_video", "selected_video", "grayed_video"};
    for (QString* f : fields)
        f->clear();
    CXMLParse parser;
    const QString part = QStringLiteral("//skins/album_list");
    QString skinFolder, folder;
    if (!openPart(m_owner, parser, part, &skinFolder, &folder))
        return;
    if (skinFolder.isEmpty() || folder.isEmpty())
        return;
    for (int i = 0; i < 6; ++i) {
        const QString file = SkinAttribute(parser, part, names[i]);
        if (!file.isEmpty())
            *fields[i] = partFile(m_owner, skinFolder, folder, file);
    }
}

QString CSkinAlbumList::GetNormalVideoBitmapPath() const
{
    return m_normalVideo.isEmpty() ? m_normal : m_normalVideo;
}

QString CSkinAlbumList::GetSelectedVideoBitmapPath() const
{
    return m_selectedVideo.isEmpty() ? m_selected : m_selectedVideo;
}

QString CSkinAlbumList::GetGrayedVideoBitmapPath() const
{
    return m_grayedVideo.isEmpty() ? m_grayed : m_grayedVideo;
}

// ---- the secondary skin ----

const char* const CSkinMinor::kBarElements[kBarCount] = {
    "album_preview_play_begin_button",
    "album_preview_play_current_button",
    "album_preview_stop_button",
    "photo_edit_navigator_button",
    "trans_music_audio_match_button",
    "trans_music_slide_duration_reset_button",
    "trans_music_trans_oper_button",
    "burn_page_browser_button",
    "burn_page_load_eject_button",
    "audio_trim_button",
    "encode_button",
    "browse_menu_template_button",
    "photo_edit_preview_play_button",
    "photo_edit_preview_stop_button",
    "photo_edit_reset_button",
    "photo_edit_reset_button",
    "video_clips_toolbar",
    "album_preview_play_begin_button",
    "album_preview_stop_button",
};

namespace {

std::array<std::unique_ptr<CCoolButtonBar>, CSkinMinor::kBarCount> makeBars()
{
    std::array<std::unique_ptr<CCoolButtonBar>, CSkinMinor::kBarCount> bars;
    for (auto& bar : bars)
        bar = std::make_unique<CCoolButtonBar>();
    return bars;
}

} // namespace

CSkinMinor::CSkinMinor()
    : m_hintBitmaps(this)
    , m_miscBitmaps(this)
    , m_outputFormatIcons(this)
    , m_albumList(this)
    , m_bars(makeBars())
    , m_barAlbumPreviewPlayBegin(m_bars[0].get())
    , m_barAlbumPreviewPlayCurrent(m_bars[1].get())
    , m_barAlbumPreviewStop(m_bars[2].get())
    , m_barPhotoEditNavigator(m_bars[3].get())
    , m_barTransMusicAudioMatch(m_bars[4].get())
    , m_barTransMusicDurationReset(m_bars[5].get())
    , m_barTransMusicTransOper(m_bars[6].get())
    , m_barBurnPageBrowser(m_bars[7].get())
    , m_barBurnPageLoadEject(m_bars[8].get())
    , m_barAudioTrim(m_bars[9].get())
    , m_barEncode(m_bars[10].get())
    , m_barBrowseMenuTemplate(m_bars[11].get())
    , m_barPhotoEditPreviewPlay(m_bars[12].get())
    , m_barPhotoEditPreviewStop(m_bars[13].get())
    , m_barPhotoEditResetStart(m_bars[14].get())
    , m_barPhotoEditResetEnd(m_bars[15].get())
    , m_barVideoClipsToolbar(m_bars[16].get())
    , m_barVideoPreviewPlayBegin(m_bars[17].get())
    , m_barVideoPreviewStop(m_bars[18].get())
{
}

CSkinMinor::~CSkinMinor() = default;

QString CSkinMinor::GetSkinFilePath() const
{
    return qfu::joinPath(qfu::joinPath(m_appFolder, QStringLiteral("skins")), m_skinFile);
}

CCoolButtonBar* CSkinMinor::GetBar(int index) const
{
    return index >= 0 && index < kBarCount ? m_bars[size_t(index)].get() : nullptr;
}

void CSkinMinor::Load(const QString& appFolder, const QString& skinFile, BOOL reload)
{
    m_appFolder = appFolder;
    m_skinFile = skinFile;
    m_miscBitmaps.Load();
    m_hintBitmaps.FreeAll();
    m_outputFormatIcons.FreeAll();
    for (int i = 0; i < CSkinOutputFormatIcons::kCount; ++i)
        m_outputFormatIcons.GetBitmaps(i, nullptr, nullptr);
    m_albumList.Load();

    CXMLParse parser;
    if (!parser.InitXMLParse(GetSkinFilePath()))
        return; // the bars keep what they had
    const QString folder = SkinAttribute(parser, QStringLiteral("//skins/skin"), "folder");
    m_minorSkinFolder = qfu::joinPath(qfu::joinPath(appFolder, QStringLiteral("skins")), folder);
    for (int i = 0; i < kBarCount; ++i)
        CSkin::ReadButtonBar(parser, minorPath(kBarElements[i]), m_minorSkinFolder, m_bars[size_t(i)].get(), reload,
                             kMaxButtons);
}

void CSkinMinor::Reload(const QString& appFolder, const QString& skinFile)
{
    Load(appFolder, skinFile, TRUE);
}

CSkinMinor* GetUiResources()
{
    static CSkinMinor skin;
    return &skin;
}
