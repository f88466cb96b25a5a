// Album order and allocation, and slides: adding, removing, moving and copying
// never leave an album's current or thumbnail slide pointing at a slide that
// is gone or belongs to another album.

#include "DataModelFixtures.h"

#include "datamodel/DVDProject.h"
#include "platform/media/CxImage.h"

#include <gtest/gtest.h>

namespace {

QStringList albumNames(const CDVDProject& p)
{
    QStringList names;
    for (int i = 0; i < p.GetAlbumCount(); ++i)
        names << p.GetAlbum(i)->Get_strAlbumName();
    return names;
}

CDVDAlbumImage* addPhotoAlbum(CDVDProject& p, const QString& name, int slides = 0)
{
    CDVDAlbumImage* a = p.AllocImageAlbum(nullptr);
    a->Set_strAlbumName(name);
    p.AddAlbum(a);
    for (int i = 0; i < slides; ++i)
        a->AddDVDImage(new CDVDImage(a, QStringLiteral("/photos/%1_%2.jpg").arg(name).arg(i)));
    return a;
}

QStringList slidePaths(const CDVDAlbumImage* a)
{
    QStringList paths;
    for (const CDVDImage* s : a->GetDVDImageArray())
        paths << s->Get_strPathName().section('/', -1);
    return paths;
}

} // namespace

TEST(Albums, MoveAlbumPosPutsMovedJustBeforeTarget)
{
    CDVDProject p;
    CDVDAlbumBase* a = addPhotoAlbum(p, "A");
    CDVDAlbumBase* b = addPhotoAlbum(p, "B");
    CDVDAlbumBase* c = addPhotoAlbum(p, "C");
    CDVDAlbumBase* d = addPhotoAlbum(p, "D");
    EXPECT_TRUE(p.MoveAlbumPos(b, d));      // later before earlier
    EXPECT_EQ(albumNames(p), (QStringList{"A", "D", "B", "C"}));
    EXPECT_TRUE(p.MoveAlbumPos(c, a));      // earlier before later
    EXPECT_EQ(albumNames(p), (QStringList{"D", "B", "A", "C"}));
    EXPECT_TRUE(p.MoveAlbumPos(a, b));      // already just before: unchanged order
    EXPECT_EQ(albumNames(p), (QStringList{"D", "B", "A", "C"}));
    EXPECT_TRUE(p.MoveAlbumPos(nullptr, d)); // no target: to the end
    EXPECT_EQ(albumNames(p), (QStringList{"B", "A", "C", "D"}));
    EXPECT_FALSE(p.MoveAlbumPos(a, a));
    CDVDAlbumImage* loose = p.AllocImageAlbum(nullptr);
    EXPECT_FALSE(p.MoveAlbumPos(a, loose));
    EXPECT_FALSE(p.MoveAlbumPos(loose, a));
    delete loose;
    EXPECT_EQ(p.IndexOfAlbum(c), 2);
}

TEST(Albums, AllocImageAlbumCopiesTheTemplatesDefaults)
{
    CDVDProject p;
    CDVDAlbumImage tmpl(&p);
    tmpl.Set_nOneDuration(-1, 4);
    tmpl.Set_nTwoDuration(-1, 9);
    tmpl.Set_clrBackground(RGB(1, 2, 3));
    tmpl.Set_bAutoPanZoom(FALSE);
    tmpl.Set_bMusicFadeInOut(FALSE);
    tmpl.Set_dwTransDurationType(0);
    CDVDSubtitleFont font;
    font.Set_nFontSize(33);
    tmpl.SetDVDSubtitleFont(font);
    tmpl.GetAlbumEffect().GetTitleRecord()->bEnabled = 1;

    CDVDAlbumImage* a = p.AllocImageAlbum(&tmpl);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(p.GetAlbumCount(), 0) << "not listed until AddAlbum";
    EXPECT_EQ(a->GetProject(), &p);
    EXPECT_EQ(a->Get_nOneDuration(-1), 4);
    EXPECT_EQ(a->Get_nTwoDuration(-1), 9);
    EXPECT_EQ(a->Get_clrBackground(), RGB(1, 2, 3));
    EXPECT_FALSE(a->Get_bAutoPanZoom());
    EXPECT_FALSE(a->Get_bMusicFadeInOut());
    EXPECT_EQ(a->Get_dwTransDurationType(), 0u);
    EXPECT_EQ(a->GetDVDSubtitleFont().Get_nFontSize(), 33);
    EXPECT_EQ(a->Get_nTitleDuration(), 5);
    EXPECT_TRUE(p.AddAlbum(a));
    EXPECT_FALSE(p.AddAlbum(a)) << "listed once";

    // Without template: the library's defaults.
    CDVDAlbumImage* plain = p.AllocImageAlbum(nullptr);
    EXPECT_EQ(plain->Get_nOneDuration(-1), 2);
    EXPECT_EQ(plain->Get_nTwoDuration(-1), 5);
    delete plain;
}

TEST(Albums, AllocFromAnAlbumIsADeepCopy)
{
    CDVDProject p;
    CDVDAlbumImage* src = addPhotoAlbum(p, "Src", 3);
    src->Set_pCurrentImage(src->GetDVDImage(1));
    src->Set_pAlbumImage(src->GetDVDImage(2));
    src->GetDVDImage(0)->AddImageSprite(new CDVDImageText(src->GetDVDImage(0)));
    CDVDAlbumImage* copy = p.AllocImageAlbum(src);
    p.AddAlbum(copy);
    ASSERT_EQ(copy->GetDVDImageCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NE(copy->GetDVDImage(i), src->GetDVDImage(i));
        EXPECT_EQ(copy->GetDVDImage(i)->Get_pAlbum(), copy);
    }
    EXPECT_EQ(copy->Get_pCurrentImage(), copy->GetDVDImage(1));
    EXPECT_EQ(copy->Get_pAlbumImage(), copy->GetDVDImage(2));
    EXPECT_EQ(copy->GetDVDImage(0)->GetImageSpriteArray().GetSize(), 1);
    EXPECT_NE(copy->Get_nAlbumID(), src->Get_nAlbumID());
    EXPECT_NE(copy->Get_strEncodeFileAllName(), src->Get_strEncodeFileAllName());
    p.DeleteAlbum(src);
    EXPECT_EQ(copy->GetDVDImage(0)->Get_strPathName(), QStringLiteral("/photos/Src_0.jpg"));
}

TEST(Albums, AddAlbumInsertsAtTheActiveIndex)
{
    CDVDProject p;
    addPhotoAlbum(p, "A");
    addPhotoAlbum(p, "B");
    p.Put_nActiveAlbumIndex(1);
    addPhotoAlbum(p, "New");
    EXPECT_EQ(albumNames(p), (QStringList{"A", "New", "B"}));
    p.Put_nActiveAlbumIndex(-1);
    addPhotoAlbum(p, "Last");
    EXPECT_EQ(albumNames(p), (QStringList{"A", "New", "B", "Last"}));
}

TEST(Albums, DeleteAlbumFreesItAndKeepsTheActiveIndexValid)
{
    CDVDProject p;
    CDVDAlbumImage* a = addPhotoAlbum(p, "A", 2);
    CDVDAlbumImage* b = addPhotoAlbum(p, "B", 2);
    addPhotoAlbum(p, "C");
    CDVDAlbumMovie* m = p.AllocMovieAlbum(nullptr);
    p.AddAlbum(m);
    p.Put_nActiveAlbumIndex(2);
    EXPECT_TRUE(p.DeleteAlbum(a));
    EXPECT_EQ(p.Get_nActiveAlbumIndex(), 1);
    EXPECT_TRUE(p.DeleteAlbum(p.GetAlbum(1)));
    EXPECT_EQ(p.Get_nActiveAlbumIndex(), -1);
    EXPECT_FALSE(p.DeleteAlbum(a)) << "already gone";
    EXPECT_TRUE(p.DeleteAlbum(m));
    EXPECT_TRUE(p.DeleteAlbum(b));
    EXPECT_EQ(p.GetAlbumCount(), 0);
}

TEST(Slides, RemovingTheCurrentAndThumbnailSlideMovesThemToLiveSlides)
{
    CDVDProject p;
    CDVDAlbumImage* a = addPhotoAlbum(p, "A", 4);
    CDVDImage* s0 = a->GetDVDImage(0);
    CDVDImage* s1 = a->GetDVDImage(1);
    CDVDImage* s2 = a->GetDVDImage(2);
    CDVDImage* s3 = a->GetDVDImage(3);
    a->Set_pCurrentImage(s1);
    a->Set_pAlbumImage(s1);
    ASSERT_TRUE(a->DeleteDVDImage(s1));
    EXPECT_EQ(a->Get_pCurrentImage(), s2) << "the slide now at its place";
    EXPECT_EQ(a->Get_pAlbumImage(), s0) << "the first slide";

    a->Set_pCurrentImage(s3);
    ASSERT_TRUE(a->DeleteDVDImage(s3));
    EXPECT_EQ(a->Get_pCurrentImage(), s2) << "the one before the last";

    ASSERT_TRUE(a->DeleteDVDImage(s0));
    ASSERT_TRUE(a->DeleteDVDImage(s2));
    EXPECT_EQ(a->Get_pCurrentImage(), nullptr);
    EXPECT_EQ(a->Get_pAlbumImage(), nullptr);
    EXPECT_FALSE(a->Set_pCurrentImage(s0)) << "a slide of no album is refused";
}

TEST(Slides, MovingSlidesToAnotherAlbumLeavesNoPointerBehind)
{
    CDVDProject p;
    CDVDAlbumImage* a = addPhotoAlbum(p, "A", 3);
    CDVDAlbumImage* b = addPhotoAlbum(p, "B", 1);
    CDVDImage* moving = a->GetDVDImage(0);
    a->Set_pCurrentImage(moving);
    a->Set_pAlbumImage(moving);
    // The editor's move: remove from the old album, add to the new one.
    ASSERT_TRUE(a->RemoveDVDImage(moving));
    ASSERT_TRUE(b->AddDVDImage(moving));
    EXPECT_NE(a->Get_pCurrentImage(), moving);
    EXPECT_NE(a->Get_pAlbumImage(), moving);
    EXPECT_EQ(a->IndexOf(a->Get_pCurrentImage()), 0);
    EXPECT_EQ(moving->Get_pAlbum(), b);

    // Adding a slide another album still holds takes it out of that album.
    CDVDImage* other = a->GetDVDImage(0);
    a->Set_pCurrentImage(other);
    ASSERT_TRUE(b->AddDVDImage(other));
    EXPECT_EQ(a->IndexOf(other), -1);
    EXPECT_EQ(a->GetDVDImageCount(), 1);
    EXPECT_EQ(a->IndexOf(a->Get_pCurrentImage()), 0);
    EXPECT_EQ(slidePaths(b), (QStringList{"B_0.jpg", "A_0.jpg", "A_1.jpg"}));
    EXPECT_FALSE(b->AddDVDImage(other)) << "no slide twice";
}

TEST(Slides, MoveDuplicateAndOrder)
{
    CDVDProject p;
    CDVDAlbumImage* a = addPhotoAlbum(p, "s", 5);
    auto at = [a](int i) { return a->GetDVDImage(i); };
    // Move slides 3 and 1 (in that order) before slide 0.
    ASSERT_TRUE(a->MoveDVDImagePos(at(0), CDVDImageArray{at(3), at(1)}));
    EXPECT_EQ(slidePaths(a), (QStringList{"s_3.jpg", "s_1.jpg", "s_0.jpg", "s_2.jpg", "s_4.jpg"}));
    // Target among the moved: they go before the next slide that stays.
    ASSERT_TRUE(a->MoveDVDImagePos(at(2), CDVDImageArray{at(2), at(0)}));
    EXPECT_EQ(slidePaths(a), (QStringList{"s_1.jpg", "s_0.jpg", "s_3.jpg", "s_2.jpg", "s_4.jpg"}));
    // No target: to the end.
    ASSERT_TRUE(a->MoveDVDImagePos(nullptr, CDVDImageArray{at(0)}));
    EXPECT_EQ(slidePaths(a), (QStringList{"s_0.jpg", "s_3.jpg", "s_2.jpg", "s_4.jpg", "s_1.jpg"}));

    CDVDImageArray copies;
    EXPECT_EQ(a->DuplicateDVDImageToPos(CDVDImageArray{at(4), at(0)}, at(1), &copies), 2);
    EXPECT_EQ(slidePaths(a),
              (QStringList{"s_0.jpg", "s_1.jpg", "s_0.jpg", "s_3.jpg", "s_2.jpg", "s_4.jpg", "s_1.jpg"}));
    EXPECT_EQ(copies.IndexOf(at(1)), 0);

    CDVDImageArray made;
    CDVDImage loose(nullptr, QStringLiteral("/photos/new.jpg"));
    CDVDImage* copy = a->DuplicateDVDImageToPos(loose, at(0), &made);
    EXPECT_EQ(a->IndexOf(copy), 1);
    EXPECT_EQ(made.size(), 1);

    CDVDImageArray order;
    for (int i = a->GetDVDImageCount() - 1; i >= 0; --i)
        order.append(at(i));
    const QStringList before = slidePaths(a);
    a->ReArrangeImageOrder(order);
    QStringList reversed = before;
    std::reverse(reversed.begin(), reversed.end());
    EXPECT_EQ(slidePaths(a), reversed);
    a->ReArrangeImageOrder();
    QStringList shuffled = slidePaths(a);
    std::sort(shuffled.begin(), shuffled.end());
    std::sort(reversed.begin(), reversed.end());
    EXPECT_EQ(shuffled, reversed) << "random order keeps every slide once";
}

TEST(Slides, RotationWrapsAndDurationsFollowTheAlbum)
{
    CDVDProject p;
    CDVDAlbumImage* a = addPhotoAlbum(p, "r", 1);
    CDVDImage* s = a->GetDVDImage(0);
    for (int k = 1; k <= 4; ++k)
        s->Put_nRotateAngle(k * 90);
    EXPECT_EQ(s->Get_nRotateAngle(), 0);
    s->Put_nRotateAngle(-90);
    EXPECT_EQ(s->Get_nRotateAngle(), 270);
    EXPECT_EQ(s->Get_nOneDuration(), 2);
    s->Put_nOneDuration(6);
    EXPECT_EQ(s->Get_nOneDuration(), 6);
    s->Put_nOneDuration(-1);
    EXPECT_EQ(s->Get_nOneDuration(), a->Get_nOneDuration(-1));
}

TEST(Slides, CaptionMacrosExpandForTheSlide)
{
    CDVDProject p;
    CDVDAlbumImage* a = addPhotoAlbum(p, "m", 3);
    CDVDImage* s = a->GetDVDImage(1);
    s->Put_strPathName(QStringLiteral("/home/me/Pictures/Beach/sun.set.jpg"));
    s->Set_strSubtitle(QStringLiteral("$[f] ($[e]) $[p]/$[P] in $[o]: $[F] $[x]"));
    EXPECT_EQ(s->Get_strOrgSubtilte(), QStringLiteral("$[f] ($[e]) $[p]/$[P] in $[o]: $[F] $[x]"));
    EXPECT_EQ(s->Get_strSubtitle(), QStringLiteral("sun.set (jpg) 2/3 in Beach: sun.set.jpg $[x]"));
    EXPECT_EQ(CTextMacro::GetMacroString(8), QStringLiteral("$[D]"));
    EXPECT_TRUE(CTextMacro::GetMacroString(9).isEmpty());
    EXPECT_EQ(s->Get_strLabel(), s->Get_strSubtitle());
    s->Set_strSubtitle(QString());
    EXPECT_EQ(s->Get_strLabel(), QStringLiteral("sun.set"));
}

TEST(Slides, ObjectsKeepDrawingOrder)
{
    CDVDProject p;
    CDVDAlbumImage* a = addPhotoAlbum(p, "o", 1);
    CDVDImage* s = a->GetDVDImage(0);
    auto* t1 = new CDVDImageText(s);
    auto* t2 = new CDVDImageText(s);
    auto* pic = new CDVDImageProps(s);
    s->AddImageSprite(t1);
    s->AddImageSprite(t2);
    s->AddImageSprite(pic);
    CDVDImageSpriteArray& arr = s->GetImageSpriteArray();
    EXPECT_TRUE(arr.IsFront(pic));
    EXPECT_TRUE(arr.IsBack(t1));
    EXPECT_TRUE(arr.Front(t1));
    EXPECT_EQ(arr.IndexOf(t1), 2);
    EXPECT_TRUE(arr.Backward(t1));
    EXPECT_EQ(arr.IndexOf(t1), 1);
    EXPECT_FALSE(arr.Back(t2)) << "already at the bottom";
    EXPECT_TRUE(pic->IsKindOf(CDVDImageSprite::KindProps));
    EXPECT_FALSE(pic->IsKindOf(CDVDImageSprite::KindText));
    EXPECT_TRUE(s->RemoveImageSprite(pic, FALSE));
    EXPECT_FALSE(s->RemoveImageSprite(pic, TRUE)) << "not held any more";
    a->AddImageSprite(pic); // album-wide now
    EXPECT_TRUE(s->HasSprites());
    EXPECT_TRUE(s->RemoveImageSprite(t1, TRUE));
    EXPECT_EQ(arr.GetSize(), 1);
}

TEST(Slides, TransitionIdsFollowTheCatalogueOrder)
{
    CDVDImage::ClearTransIDCache();
    CDVDImage::AddTransID2Cache(QStringLiteral("None[Pellary]"), 0);
    CDVDImage::AddTransID2Cache(QStringLiteral("Fade[Pellary]"), 1);
    CDVDImage::AddTransID2Cache(QStringLiteral("Wipe[Pellary]"), 2);
    EXPECT_EQ(CDVDImage::GetTransID(QStringLiteral("Wipe[Pellary]"), 1), 2);
    EXPECT_EQ(CDVDImage::GetTransID(QStringLiteral("wipe[pellary]"), 1), 2);
    EXPECT_EQ(CDVDImage::GetTransID(QStringLiteral("Unknown"), 1), -1);
    EXPECT_EQ(CDVDImage::GetTransID(QStringLiteral("Unknown"), 0), 0);

    CDVDProject p;
    CDVDAlbumImage* a = addPhotoAlbum(p, "t", 6);
    for (const CDVDImage* s : a->GetDVDImageArray())
        EXPECT_NE(s->Get_strTransName(), QStringLiteral("None[Pellary]"))
            << "new slides draw from every entry but the first";
    CDVDImage::SetTransitionSubset({QStringLiteral("Wipe[Pellary]")});
    a->RandomizeTransEffectFromSubset();
    for (const CDVDImage* s : a->GetDVDImageArray())
        EXPECT_EQ(s->Get_nTransID(), 2);
    a->NoTransEffect();
    EXPECT_EQ(a->GetDVDImage(3)->Get_nTransID(), 0);
    CDVDImage::SetTransitionSubset({});
    CDVDImage::SetEmptyTransitionSubsetIsValid(TRUE);
    a->RandomizeTransEffectFromSubset();
    EXPECT_EQ(a->Get_strTransName(0), QStringLiteral("None[Pellary]"));
    CDVDImage::SetEmptyTransitionSubsetIsValid(FALSE);
    CDVDImage::ClearTransIDCache();
}

TEST(VideoAlbum, ProbedClipsMoveDuplicateAndTrim)
{
    const QString dir = qfutest::freshDir(QStringLiteral("video"));
    const QString clip = dmtest::makeVideo(dir, "clip.mp4");
    if (clip.isEmpty())
        GTEST_SKIP() << "ffmpeg could not make a clip";
    CDVDProject p;
    CDVDAlbumMovie* m = p.AllocMovieAlbum(nullptr);
    p.AddAlbum(m);
    _DV_LIST_ITEM_DATA* first = m->InsertVideoFile(clip, clip, nullptr);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->nVideoWidth, 160);
    EXPECT_EQ(first->nVideoHeight, 120);
    EXPECT_NEAR(double(first->nDuration), 1000.0, 100.0);
    EXPECT_EQ(first->timing.nOutPoint, first->nDuration);
    EXPECT_FALSE(first->thumbnail.isNull());
    // A clip read from a project comes without its picture and makes the
    // same one again, not another moment at another size.
    _DV_LIST_ITEM_DATA reopened = *first;
    reopened.thumbnail = QImage();
    EXPECT_TRUE(reopened.MakeThumbnail());
    EXPECT_EQ(reopened.thumbnail.size(), first->thumbnail.size());
    EXPECT_TRUE(reopened.thumbnail == first->thumbnail);
    EXPECT_EQ(m->InsertVideoFile(dmtest::makeFileOfSize(dir, "fake.avi", 4000), QString(), nullptr), nullptr);

    QList<_DV_LIST_ITEM_DATA*> copies;
    EXPECT_EQ(m->DuplicateVideoItemToPos({first}, first, &copies), 1);
    EXPECT_EQ(m->IndexOfVideoItem(copies[0]), 0);
    EXPECT_TRUE(m->MoveVideoItemPos(nullptr, {copies[0]}));
    EXPECT_EQ(m->IndexOfVideoItem(copies[0]), 1);
    EXPECT_TRUE(m->SetVideoItemInOut(first, 200, 700));
    EXPECT_EQ(m->GetAlbumDuration(), 500 + copies[0]->ClipLength());

    // Moving a clip to another album: the records themselves, then removed here.
    CDVDAlbumMovie* other = p.AllocMovieAlbum(nullptr);
    p.AddAlbum(other);
    EXPECT_EQ(other->AddVideoItemData({first}, 0), 1);
    EXPECT_TRUE(m->RemoveVideoItemData(first));
    EXPECT_EQ(m->Get_nVideoItemCount(), 1);
    EXPECT_EQ(other->Get_pVideoItemData(0), first);
    BOOL dv = TRUE, pal = TRUE;
    other->GetIsDVVideoAndPALFlag(dv, pal);
    EXPECT_FALSE(dv);
    EXPECT_TRUE(pal) << "25 frames per second";
    EXPECT_GT(p.GetTotalFrames(), 0);
}

TEST(Objects, CanvasGeometryAndDrawing)
{
    CDVDProject p;
    CDVDAlbumImage* a = addPhotoAlbum(p, "g", 1);
    CDVDImage* s = a->GetDVDImage(0);
    auto* text = new CDVDImageText(s);
    text->Set_strText(QStringLiteral("slide $[p]"));
    text->Set_ptPosition(QPoint(100, 50));
    text->Set_szSize(QSize(200, 40));
    s->AddImageSprite(text);
    // The canvas shows the 768-wide frame at 384 pixels: factor 0.5.
    text->Set_fFactor(0.5f);
    EXPECT_EQ(text->Get_ptPosition(), QPoint(50, 25));
    EXPECT_EQ(text->Get_szSize(), QSize(100, 20));
    EXPECT_EQ(text->Get_ptRefPosition(), QPoint(100, 50));
    const QPoint origin(10, 10);
    EXPECT_EQ(text->GetBoundRect(origin), QRect(60, 35, 100, 20));
    EXPECT_EQ(text->HitTest(origin, QPoint(100, 45), FALSE), -1);
    EXPECT_EQ(text->HitTest(origin, QPoint(60, 35), TRUE), 1);
    EXPECT_EQ(text->HitTest(origin, QPoint(159, 54), TRUE), 5);
    EXPECT_EQ(text->HitTest(origin, QPoint(5, 5), TRUE), 0);
    EXPECT_TRUE(text->InRect(origin, QRect(0, 0, 400, 400)));
    EXPECT_FALSE(text->Intersects(origin, QRect(0, 0, 20, 20)));
    EXPECT_TRUE(text->HiTest(QPoint(55, 30)));
    text->Set_fFactor(1.0f);

    // Drawing the slide's objects onto a TV frame paints where they are.
    CxImage frame;
    ASSERT_TRUE(frame.Create(768, 576, 32));
    frame.Clear(RGB(0, 0, 0));
    _DVDImageTextFont font = text->GetDVDImageTextFont();
    font.nFontSize = 30;
    font.bShadowEnable = 0;
    text->SetDVDImageTextFont(font);
    ASSERT_TRUE(s->DrawImageFrame(frame));
    // Objects are drawn through copies: the slide's own object is untouched.
    EXPECT_TRUE(text->Get_strConverterText().isEmpty());
    int lit = 0;
    for (int y = 50; y < 90; ++y)
        for (int x = 100; x < 300; ++x)
            if (frame.GetPixelColor(x, y) != RGB(0, 0, 0))
                ++lit;
    EXPECT_GT(lit, 50) << "text pixels inside the object's rectangle";
    EXPECT_EQ(frame.GetPixelColor(700, 500), RGB(0, 0, 0)) << "nothing elsewhere";
}
