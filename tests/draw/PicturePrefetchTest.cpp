#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "draw/PicturePrefetch.h"
#include "draw/PngImage.h"
#include "platform/Files.h"

namespace {

const std::string kSuite = TARNWICK_SOURCE_DIR "/tests/testdata/pngsuite";
// Interlaced, palette, 16-bit, grey with alpha, transparency chunk: the
// pictures decoded ahead must be the ones decoded at once, whatever the kind.
const std::vector<std::string> kPictures = {"basi0g01.png", "basn3p08.png", "basn6a16.png",
                                            "basn4a08.png", "tbrn2c08.png", "s39i3p04.png"};

struct Stamp {
    int64_t size = 0;
    int64_t modifiedNs = 0;
};

Stamp StampOf(const std::string& file) {
    Platform::FileInfo info;
    EXPECT_TRUE(Platform::GetFileInfo(file, &info)) << file;
    return {info.size, info.modifiedNs};
}

bool TakeNow(const std::string& file, TexturePicture* image) {
    const Stamp stamp = StampOf(file);
    return PicturePrefetch::Instance().Take(file, stamp.size, stamp.modifiedNs, image);
}

void ExpectSamePixels(const std::string& file, const TexturePicture& ahead) {
    TexturePicture direct;
    ASSERT_TRUE(direct.LoadFile(file)) << file;
    ASSERT_EQ(direct.Width(), ahead.Width()) << file;
    ASSERT_EQ(direct.Height(), ahead.Height()) << file;
    const PngImage &a = ahead.Texels(), &d = direct.Texels();
    ASSERT_EQ(d.Width(), a.Width()) << file;
    ASSERT_EQ(d.Height(), a.Height()) << file;
    const size_t bytes = static_cast<size_t>(d.Width()) * d.Height() * 4;
    EXPECT_TRUE(std::equal(d.Pixels(), d.Pixels() + bytes, a.Pixels())) << file;
    EXPECT_TRUE(std::equal(direct.Look().texOffset, direct.Look().texOffset + 2, ahead.Look().texOffset)) << file;
}

class PicturePrefetchTest : public ::testing::Test {
protected:
    void TearDown() override { PicturePrefetch::Instance().Stop(); }
};

TEST_F(PicturePrefetchTest, TakesThePixelsADirectDecodeGivesInAnyOrder) {
    std::vector<std::string> files;
    for (const std::string& name : kPictures) files.push_back(kSuite + "/" + name);
    PicturePrefetch& prefetch = PicturePrefetch::Instance();
    prefetch.Start(files);
    // The last first: most likely not reached yet, so decoded here; then the rest.
    for (size_t i = files.size(); i-- > 0;) {
        TexturePicture image;
        ASSERT_TRUE(TakeNow(files[i], &image)) << files[i];
        ExpectSamePixels(files[i], image);
    }
    EXPECT_EQ(static_cast<int>(files.size()), prefetch.Taken());
    EXPECT_EQ(0, prefetch.Missed());
    // Each picture is handed over once; the store decodes a second request itself.
    TexturePicture again;
    EXPECT_FALSE(TakeNow(files[0], &again));
    EXPECT_TRUE(again.Texels().Empty());
}

TEST_F(PicturePrefetchTest, RefusesWhatItCannotVouchFor) {
    const std::string good = kSuite + "/basn2c08.png";
    const std::string broken = kSuite + "/xcrn0g04.png";  // line endings mangled in transfer
    const std::string notAsked = kSuite + "/basn6a08.png";
    const Stamp stamp = StampOf(good);
    PicturePrefetch& prefetch = PicturePrefetch::Instance();
    prefetch.Start({good, broken});
    struct Case {
        const char* what;
        std::string file;
        Stamp stamp;  // the file as the store finds it
    };
    const Case cases[] = {
        {"written again since (another size)", good, {stamp.size + 1, stamp.modifiedNs}},
        {"written again since (another time)", good, {stamp.size, stamp.modifiedNs + 1}},
        {"does not decode", broken, StampOf(broken)},
        {"was not asked for", notAsked, StampOf(notAsked)},
    };
    for (const Case& c : cases) {
        TexturePicture refused;
        EXPECT_FALSE(prefetch.Take(c.file, c.stamp.size, c.stamp.modifiedNs, &refused)) << c.what;
        EXPECT_TRUE(refused.Texels().Empty()) << c.what;
    }
    EXPECT_EQ(0, prefetch.Taken());
    EXPECT_EQ(1, prefetch.Missed());  // only the one not asked for

    // Once stopped, nothing is handed over and nothing counts as missed.
    prefetch.Start({good});
    prefetch.Stop();
    TexturePicture afterStop;
    EXPECT_FALSE(TakeNow(good, &afterStop));
    EXPECT_EQ(0, prefetch.Missed());
}

TEST_F(PicturePrefetchTest, AStartDropsWhatTheLastOneLeft) {
    std::vector<std::string> many;
    for (int round = 0; round < 20; ++round)
        for (const std::string& name : kPictures) many.push_back(kSuite + "/" + name);
    PicturePrefetch& prefetch = PicturePrefetch::Instance();
    prefetch.Start(many);
    const std::string next = kSuite + "/basn2c16.png";
    prefetch.Start({next});  // while the first list is still being decoded
    TexturePicture image;
    EXPECT_FALSE(TakeNow(many[0], &image));
    EXPECT_TRUE(TakeNow(next, &image));
    ExpectSamePixels(next, image);
    EXPECT_EQ(1, prefetch.Taken());
    EXPECT_EQ(1, prefetch.Missed());
}

}  // namespace
