// The pictures of commands: every button picture and every icon the frame gives a command keeps
// its recorded pixels, and a command without a picture gets no icon.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QIcon>
#include <QImage>
#include <map>
#include <string>

#include "shell/frame/CommandIds.h"
#include "shell/frame/ItemIcons.h"
#include "FrameFixture.h"

namespace {

// A digest of an image's size and premultiplied ARGB pixels.
std::string ImageDigest(const QPixmap& pixmap)
{
    // Converting to one fixed 32-bit format makes the digest depend only on the pixels and not on
    // how the pixmap stores them, so each pixel below is exactly four bytes.
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QCryptographicHash hash(QCryptographicHash::Md5);
    // The size goes in before the pixels, so two images with the same bytes in a different shape,
    // such as 24 x 20 and 20 x 24 (480 pixels each), give different digests.
    hash.addData(QByteArray::number(image.width()) + "x" + QByteArray::number(image.height()));
    // Each row is read through constScanLine and hashed as width × 4 bytes, so the digest covers
    // the image row by row, top to bottom.
    for (int y = 0; y < image.height(); ++y)
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(image.constScanLine(y)), image.width() * 4));
    // The hex digest is 32 characters long; keeping the first 16 gives the short form that the
    // entries of kRecorded use.
    return hash.result().toHex().left(16).toStdString();
}

// An icon as menus and buttons draw it: normal and greyed when off, normal when on.
std::string IconDigest(const QIcon& icon)
{
    const QList<QSize> sizes = icon.availableSizes();
    // An icon that lists no sizes yields "no size", which equals no entry of kRecorded, so such an
    // icon fails the comparison instead of reaching front() on an empty list.
    if (sizes.isEmpty()) return "no size";
    // Only the first listed size is drawn, so any other sizes the icon holds are not checked.
    const QSize size = sizes.front();
    // The three digests are joined by single spaces in the order normal-off, disabled-off,
    // normal-on, which is the layout of the action strings in kRecorded.
    return ImageDigest(icon.pixmap(size, QIcon::Normal, QIcon::Off)) + " " +
           ImageDigest(icon.pixmap(size, QIcon::Disabled, QIcon::Off)) + " " +
           ImageDigest(icon.pixmap(size, QIcon::Normal, QIcon::On));
}

struct RecordedIcon {
    // Holds one ImageDigest value of 16 hex characters.
    const char* button;  // the 24 x 20 button picture; "" when the command has none
    // Holds the three-part IconDigest string.
    const char* action;  // the icon the frame gives the command; "" when it gives none
};

// Every command of the frame with a picture, as the pictures were first drawn. A command missing
// here has neither a button picture nor an icon.
const std::map<int, RecordedIcon> kRecorded = {
    {32771, {"5081a66df189ac8e", "4cf3f1888afda872 0d6afbfde7dad919 4cf3f1888afda872"}},
    {32776, {"1270fdb0c1e9ce8e", "dff0b27ecfb700cb 8ccde85465e7b479 dff0b27ecfb700cb"}},
    {32782, {"51c02e2cea9a43cc", "51c02e2cea9a43cc 64e2db559e124ac7 51c02e2cea9a43cc"}},
    {32783, {"1270fdb0c1e9ce8e", "1270fdb0c1e9ce8e c199fdc9cb241bdb 1270fdb0c1e9ce8e"}},
    {32784, {"5580c90d89c2ad64", "5580c90d89c2ad64 bd7a2b9b185650c2 5580c90d89c2ad64"}},
    {32787, {"ac1305f03df5a631", "ac1305f03df5a631 27236fb4ad04e30e ac1305f03df5a631"}},
    {32788, {"4decc5ae9aca3cd3", "4decc5ae9aca3cd3 c085b5daed90ecf3 4decc5ae9aca3cd3"}},
    {32789, {"3ff97b304262a69a", "3ff97b304262a69a dfe0a547cde62395 3ff97b304262a69a"}},
    {32790, {"67f26b98bbbbc0a2", "67f26b98bbbbc0a2 c88fa0edf5fdf8bd 67f26b98bbbbc0a2"}},
    {32791, {"afabfb42a438ae45", "afabfb42a438ae45 0aa01d2795635bf3 afabfb42a438ae45"}},
    {32794, {"2325e980441199d8", "2325e980441199d8 bc0c3e4cfae9b7ad 2325e980441199d8"}},
    {32795, {"2325e980441199d8", ""}},
    {32799, {"035b46e1813ae832", "035b46e1813ae832 557051773d49124a 035b46e1813ae832"}},
    {32801, {"86fa430a323a7f35", "31f290d93e15866f 96b0d18d111d83a4 31f290d93e15866f"}},
    {32802, {"51c02e2cea9a43cc", "2315d7900fb18186 ea19c8b9229f61b7 2315d7900fb18186"}},
    {32808, {"ac1305f03df5a631", ""}},
    {32809, {"4decc5ae9aca3cd3", ""}},
    {32810, {"3ff97b304262a69a", ""}},
    {32813, {"", "dcbb81818a3d9424 d6933d566a93ec65 dcbb81818a3d9424"}},
    {32825, {"6c1d805efb651f5d", "6c1d805efb651f5d 9d83ccc34c31347c 6c1d805efb651f5d"}},
    {32840, {"30ad050a734a0769", "fdb228a1863bbb3e 339b35a1a14ee9d8 fdb228a1863bbb3e"}},
    {32843, {"", "d0d7d72e49b41cd0 eff7646dc1de7d53 d0d7d72e49b41cd0"}},
    {32845, {"", "32c896b7738bb42d 4c833d2967b62a0e 32c896b7738bb42d"}},
    {32847, {"", "c87917543553ebc0 73d940cfd22e09f3 c87917543553ebc0"}},
    {32849, {"", "702bacca4ea8d5b2 612f474aa7883580 702bacca4ea8d5b2"}},
    {32863, {"fd74bf11a9f78778", "82feede395d35d24 4c075eb47e64b264 82feede395d35d24"}},
    {32888, {"f272a97357c76bcd", "f272a97357c76bcd 3a5dd26dcc72bfdb f272a97357c76bcd"}},
    {32893, {"", "86a4dcc571ef85ab 90eb8c425211822a 86a4dcc571ef85ab"}},
    {32897, {"747c01c29fbd5a84", "2b9647c4594f5748 f82dd7f017b6c794 2b9647c4594f5748"}},
    {32908, {"71555910d3a30710", "71555910d3a30710 30d31c8b5589b83b 71555910d3a30710"}},
    {32909, {"5081a66df189ac8e", "5081a66df189ac8e dd9963c4753fa298 5081a66df189ac8e"}},
    {32910, {"86fa430a323a7f35", "86fa430a323a7f35 f4728dc916b7a988 86fa430a323a7f35"}},
    {32913, {"9c32cbb2b88ed2fa", "9c32cbb2b88ed2fa a0e0a21694cb4f08 9c32cbb2b88ed2fa"}},
    {32914, {"a9b913c75b693f13", "a9b913c75b693f13 596163e6e4aff930 a9b913c75b693f13"}},
    {32915, {"5eda90030490256e", "5eda90030490256e 1e3cfb1bccbb377f 5eda90030490256e"}},
    {32916, {"fd74bf11a9f78778", "fd74bf11a9f78778 01d2765acb2815c6 fd74bf11a9f78778"}},
    {32935, {"be023e0ed9263831", "be023e0ed9263831 9eaf556a81fd0fd1 be023e0ed9263831"}},
    {32958, {"", "5c595fab98dda2b4 83ba045c8d8adea9 5c595fab98dda2b4"}},
    {57600, {"30ad050a734a0769", "30ad050a734a0769 28686d3986f60f5e 30ad050a734a0769"}},
    {57607, {"c7a60762cbc6190b", "2ee51c3dd62edbad 478df865eeffb037 2ee51c3dd62edbad"}},
    {57667, {"035b46e1813ae832", "9bac58290ba00769 0d731b6aa6016396 95715b465fd692f8"}},
};

// Adds nothing to FrameFixture; it only names the suite that uses the fixture's frame_.
class CommandIconsTest : public FrameFixture {};

// Checks both directions: every recorded id must still be a command, and every command must match
// its record or have no pictures at all.
TEST_F(CommandIconsTest, EveryCommandKeepsItsRecordedPicturesAndOthersHaveNone)
{
    // The map is ordered by id, so failures are reported in ascending command order.
    const std::map<int, QAction*>& actions = frame_->Commands().Actions();
    // A recorded id that the frame no longer has fails here, and the message names that id.
    for (const auto& [id, recorded] : kRecorded) EXPECT_TRUE(actions.count(id)) << "command " << id;
    for (const auto& [id, action] : actions) {
        const auto found = kRecorded.find(id);
        // An id that is absent from kRecorded is expected to match an empty record, so any picture
        // it gets fails both expectations below.
        const RecordedIcon recorded = found == kRecorded.end() ? RecordedIcon{"", ""} : found->second;
        const QPixmap button = PaintCommandIcon(id);
        // A null pixmap maps to "", so having no picture compares equal to an empty recorded
        // string.
        EXPECT_EQ(button.isNull() ? "" : ImageDigest(button), recorded.button) << "button picture of " << id;
        // The action's own icon is checked separately from the painted button, because the two can
        // differ or exist one without the other, as the records with one empty field show.
        EXPECT_EQ(action->icon().isNull() ? "" : IconDigest(action->icon()), recorded.action) << "icon of " << id;
    }
}

TEST(CommandIcons, AnIdWithoutAPictureGetsNone)
{
    // TestApp runs before any painting, because a QPixmap needs a running QGuiApplication.
    TestApp();
    // The list pairs the edge values 0, 1 and 65535 with named commands, and every one of them
    // must come back without a picture.
    const int ids[] = {0, 1, cmd::kExit, cmd::kPrintPreview, cmd::kAbout, 65535};
    for (int id : ids) EXPECT_TRUE(PaintCommandIcon(id).isNull()) << id;
}

}  // namespace
