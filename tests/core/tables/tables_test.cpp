/*
 * Builds the game's data tables and checks what is read back from them: ladder labels, reward
 * bands, cube colours and pictures, and the JSON config. Most tests create a CsvManager through
 * makeManager, which loads the shipped tables unless a test hands it its own text, and then query
 * its rows and lookups. Much of the state is shared and static: CsvHelper, the picture maker, the
 * asset root and the balance in GameSave. The fixture resets the first two, while a test that
 * moves the asset root puts it back itself.
 */
#include <cmath>
#include <set>

#include "core/tables/block_config.h"
#include "core/tables/csv_manager.h"
#include "core/tables/data_manager.h"
#include "core/level/game_config.h"
#include "core/record/game_save.h"
#include "core/level/level_range.h"
#include "core/core_fixture.h"
#include "engine/base/log.h"
#include "engine/platform/resources.h"
#include "engine/render/text_picture.h"
#include "framework/csv/csv_helper.h"

namespace {

// CsvHelper is static, so it is cleared on both sides of a test. The base fixture is set up first
// and torn down last, which keeps it in place around both clears.
class Tables : public coretest::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        VornUtils::EasyCSV::CsvHelper::Clear();
    }
    void TearDown() override {
        VornUtils::EasyCSV::CsvHelper::Clear();
        // The maker set in CubeConfigurationAssets captures a local vector by reference. It has to
        // be gone before another test draws a picture, or it would write to a vector that no
        // longer exists.
        BlockPngConfig::SetPictureMaker(nullptr);
        CoreTest::TearDown();
    }

    // A CsvManager whose fields are set by `assign` before its creation step runs.
    template <class F>
    static CsvManager* makeManager(F&& assign) {
        // An inactive object holds back the component's creation step. The fields can then be
        // assigned after addComponent, and the second setActive runs the step with them in place.
        eng::GameObject* go = eng::GameObject::create("CsvManager");
        go->setActive(false);
        CsvManager* m = go->addComponent<CsvManager>();
        assign(*m);
        go->setActive(true);
        return m;
    }
    static CsvManager* makeManager() {
        return makeManager([](CsvManager&) {});
    }
    static TextAsset text(std::string name, std::string body) {
        return TextAsset{std::move(name), std::make_shared<const std::string>(std::move(body))};
    }
};

// The value a ladder label stands for: "4K" is 4 * 1024.
double labelValue(const std::string& nub) {
    // The position in this list is the power of 1024: "Qa" is at 5, so "2Qa" is 2 * 1024^5 = 2^51,
    // the value of row 50. An unknown suffix gives -1, which can't match a rung.
    static const std::vector<std::string> suffixes = {"", "K", "M", "B", "T", "Qa", "Qi", "Sx", "Sp", "Oc", "No"};
    std::size_t digits = 0;
    while (digits < nub.size() && std::isdigit(static_cast<unsigned char>(nub[digits]))) ++digits;
    const std::string suffix = nub.substr(digits);
    for (std::size_t g = 0; g < suffixes.size(); ++g)
        if (suffixes[g] == suffix) return std::stod(nub.substr(0, digits)) * std::pow(1024.0, static_cast<double>(g));
    return -1;
}

TEST_F(Tables, LadderDoublesFromTwoAndShortensLargeNumbers) {
    CsvManager* csv = makeManager();
    const auto& rows = csv->csvLevelDataList;
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(LevelRange::kLadderRows));
    for (std::size_t r = 0; r < rows.size(); ++r) {
        EXPECT_EQ(rows[r].ID, static_cast<int>(r));
        // Row r holds 2^(r + 1), so row 11 is 2^12 = 4096 = 4 * 1024, or "4K". Powers of two are
        // exact in a double, so plain equality is enough.
        EXPECT_EQ(labelValue(rows[r].Nub), std::ldexp(1.0, static_cast<int>(r) + 1)) << "row " << r << " " << rows[r].Nub;
        EXPECT_LE(rows[r].Nub.size(), 5u) << "fits on a cube: " << rows[r].Nub;
    }
    struct Case {
        int row;
        const char* nub;
    };
    // The rows lie around the changes of suffix. 2048 is still written in full and 4096 is the
    // first to be shortened; row 19 is 2^20 = 1024^2, the first "M", and row 29 is 2^30, the first
    // "B".
    for (Case c : {Case{0, "2"}, Case{4, "32"}, Case{10, "2048"}, Case{11, "4K"}, Case{12, "8K"}, Case{18, "512K"},
                   Case{19, "1M"}, Case{20, "2M"}, Case{29, "1B"}, Case{50, "2Qa"}})
        EXPECT_EQ(rows[static_cast<std::size_t>(c.row)].Nub, c.nub);
}

TEST_F(Tables, ShippedTablesCoverEveryReachableLevel) {
    CsvManager* csv = makeManager();
    // Target row Level, window look-ahead, and the chip exchange's rows 10 + 4i up to 50.
    EXPECT_GE(csv->csvLevelDataList.size(),
              static_cast<std::size_t>(LevelRange::kLastLevel + LevelRange::kLadderLookahead + 1));
    EXPECT_GE(csv->csvLevelDataList.size(), 51u);
    // Green-coin row Level - 5 for every level a win can reach.
    EXPECT_GE(csv->greeCoinDataCsvList.size(), static_cast<std::size_t>(LevelRange::kLastLevel - 5 + 1));
    // The bounds must rise strictly. A row whose TotalNum equalled the one before would have no
    // balances of its own.
    for (std::size_t i = 0; i < csv->greeCoinDataCsvList.size(); ++i) {
        const auto& row = csv->greeCoinDataCsvList[i];
        EXPECT_GT(row.AddNum, 0.0f) << i;
        if (i > 0) {
            EXPECT_GT(row.TotalNum, csv->greeCoinDataCsvList[i - 1].TotalNum) << "bands rise, row " << i;
        }
    }
    EXPECT_FLOAT_EQ(csv->greeCoinDataCsvList[0].AddNum, 0.5f);
    ASSERT_FALSE(csv->coinDataCsvList.empty());
    for (std::size_t i = 1; i < csv->coinDataCsvList.size(); ++i)
        EXPECT_GT(csv->coinDataCsvList[i].TotalNum, csv->coinDataCsvList[i - 1].TotalNum);
    EXPECT_EQ(eng::log::errorCount(), 0);
}

TEST_F(Tables, CubeConfigurationAssets) {
    auto config = BlockCofig::Load();
    ASSERT_FALSE(config->allBlockList.empty());
    EXPECT_EQ(config->allBlockList[0].blockList.size(), 11u);

    auto mats = BlockMat::Load();
    ASSERT_EQ(mats->block_materials.size(), 11u);
    // The eleven tiers on screen at once always have eleven different colours.
    std::set<std::tuple<float, float, float>> colours;
    // The set drops equal colours, so a size of 11 proves that no two materials share one.
    for (const auto& m : mats->block_materials) colours.insert({m->color().r, m->color().g, m->color().b});
    EXPECT_EQ(colours.size(), 11u);
    // Rows wrap around the eleven materials: 11 comes back to 0, and 23 = 2 * 11 + 1 lands on 1.
    EXPECT_EQ(mats->ForRow(11), mats->ForRow(0));
    EXPECT_EQ(mats->ForRow(23), mats->ForRow(1));

    std::vector<std::string> drawn;
    BlockPngConfig::SetPictureMaker([&](std::string_view label, int size, eng::Color) {
        drawn.emplace_back(label);
        return std::make_shared<eng::Texture2D>(size, size, std::string(label));
    });
    auto pictures = BlockPngConfig::Load();
    ASSERT_EQ(pictures->Count(), LevelRange::kLadderRows);
    EXPECT_TRUE(drawn.empty());  // drawn when first asked for
    EXPECT_EQ(pictures->ForRow(11)->name(), "4K");
    EXPECT_EQ(pictures->ForRow(11), pictures->ForRow(11));
    EXPECT_EQ(pictures->ForRow(0)->name(), "2");
    // Row 11 was asked for three times but is listed once, so its picture was kept. This check has
    // to come before the next lookup, which draws one more label.
    EXPECT_EQ(drawn, (std::vector<std::string>{"4K", "2"}));
    // "No" is the tenth power of 1024, so "1No" is 2^100, the label of row 99.
    EXPECT_EQ(pictures->ForRow(LevelRange::kLadderRows + 5)->name(), "1No");  // logged, the last row
}

TEST_F(Tables, NumberPicturesShowTheLadderLabel) {
    auto pictures = BlockPngConfig::Load();
    eng::TexturePtr face = pictures->ForRow(10);
    ASSERT_TRUE(face);
    EXPECT_EQ(face->name(), "Nub:2048");
    EXPECT_EQ(face->width(), 128);
    // The name and size hold even without a font, so they are checked before the skip; only the
    // pixel count needs real glyphs.
    if (!eng::TextPicture::available()) GTEST_SKIP() << "no font installed";
    int inked = 0;
    for (int y = 0; y < face->height(); ++y)
        for (int x = 0; x < face->width(); ++x) inked += face->getPixel(x, y).a > 0.5f ? 1 : 0;
    EXPECT_GT(inked, 200);  // the digits are drawn
    EXPECT_LT(inked, 128 * 128 / 2);  // on a clear face
}

TEST_F(Tables, GameConfigIsReadFromItsAsset) {
    const std::filesystem::path root = dataDir() / "assets";
    std::filesystem::create_directories(root / "config");
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the config is read.
    std::ofstream(root / "config" / "GameConfig.json") << R"({"OpenLevelSelect": true})";
    eng::resources::setAssetRoot(root);
    // The value is copied out so that the asset root is restored before the expectation runs,
    // whatever its result.
    const bool open = GameConfig::Instance().OpenLevelSelect;
    eng::resources::setAssetRoot(CM_ASSET_DIR);
    EXPECT_TRUE(open);
}

TEST_F(Tables, HexColoursAreCheckedNotGuessed) {
    eng::Color c;
    // Six digits leave alpha at 1, while eight carry it in the last pair: hex 80 is 128, so alpha
    // is 128 / 255. The refused strings lack the "#", have a wrong number of digits or hold a
    // letter outside A to F.
    ASSERT_TRUE(ParseHexColor("#FF8000", c));
    EXPECT_EQ(c, eng::Color(1.0f, 128.0f / 255.0f, 0.0f, 1.0f));
    ASSERT_TRUE(ParseHexColor("#00000080", c));
    EXPECT_FLOAT_EQ(c.a, 128.0f / 255.0f);
    for (const char* bad : {"FF8000", "#FF800", "#GG8000", "", "#FF8000FFAA"}) EXPECT_FALSE(ParseHexColor(bad, c)) << bad;
}

TEST_F(Tables, CoinBandIncludesItsBoundGreenBandExcludesIt) {
    CsvManager* csv = makeManager([&](CsvManager& m) {
        // The first line names the columns, the second gives their types, and data starts on the
        // third.
        m.CoinNum = text("TestCoin", "Index,AddNum,TotalNum\r\nint,float,float\r\n1,500,1000\r\n2,50,5000\r\n");
        m.GreenCoinNum = text("TestGreen", "Index,AddNum,TotalNum\r\nint,float,float\r\n1,0.5,10\r\n2,0.2,20\r\n");
    });
    struct Case {
        float balance, coin, green;
    };
    // One balance is tried on both tables. At 1000 the first coin row still pays 500, and 1000.5
    // moves on to 50; green already leaves its first row at 10. Past the last row coins fall back
    // to 1000 and green to 0.
    for (Case c : {Case{0, 500, 0.5f}, Case{999.5f, 500, 0}, Case{1000, 500, 0}, Case{1000.5f, 50, 0},
                   Case{5000, 50, 0}, Case{5000.5f, 1000, 0}, Case{9.99f, 500, 0.5f}, Case{10, 500, 0.2f},
                   Case{19.5f, 500, 0.2f}, Case{20, 500, 0}}) {
        EXPECT_EQ(csv->GetCoinAddNum(c.balance), c.coin) << c.balance;
        EXPECT_EQ(csv->GetGreenCoinAddNum(c.balance), c.green) << c.balance;
    }
}

TEST_F(Tables, EmptyRewardTablesGiveTheFallbacks) {
    CsvManager* csv = makeManager([&](CsvManager& m) {
        m.CoinNum = text("EmptyCoin", "Index,AddNum,TotalNum\r\nint,float,float\r\n");
        m.GreenCoinNum = text("EmptyGreen", "Index,AddNum,TotalNum\r\nint,float,float\r\n");
    });
    EXPECT_TRUE(csv->coinDataCsvList.empty());
    // With no rows the results match those for a balance past the last band: 1000 coins and no
    // green.
    EXPECT_EQ(csv->GetCoinAddNum(0), 1000.0f);
    EXPECT_EQ(csv->GetGreenCoinAddNum(0), 0.0f);
    EXPECT_EQ(csv->GetGreenCoinAddNumByLevel(5), 0.0f);  // logged, not out of range
}

TEST_F(Tables, ComboCoinsInSinglePrecision) {
    struct Case {
        int combo;
        float coin;
        int paid;
    };
    const float at85 = 0.85f * 500000.0f;  // 425000 in float
    const float at95 = 0.95f * 500000.0f;  // 475000 in float
    // Below 425000 a combo pays ten coins a step, capped at 100: 3 gives 30 and 25 gives 100. From
    // 425000 it pays 1 whatever its length, and from 475000 nothing. nextafter yields the float
    // just below a bound, which pins the bound itself to the lower payment.
    for (Case c : {Case{3, 0, 30}, Case{25, 0, 100}, Case{10, 0, 100}, Case{1, 0, 10}, Case{0, 0, 0},
                   Case{4, std::nextafter(at85, 0.0f), 40}, Case{4, at85, 1}, Case{12, at85, 1},
                   Case{4, std::nextafter(at95, 0.0f), 1}, Case{4, at95, 0}, Case{4, 2.0e6f, 0}}) {
        // GetComboCoin takes only the combo, so the balance has to be placed in the save first.
        GameSave::Data().Coin = c.coin;
        EXPECT_EQ(CsvManager::GetComboCoin(c.combo), c.paid) << "combo " << c.combo << " coin " << c.coin;
    }
}

TEST_F(Tables, CoinRewardStepFallsAsTheBalanceGrows) {
    struct Case {
        float coin;
        int step;
    };
    // A bound belongs to the smaller step: 300000 already gives 5000. Floats of this size are 1/32
    // apart, so 399999.97f is the last one before 400000.
    for (Case c : {Case{0, 10000}, Case{std::nextafter(300000.0f, 0.0f), 10000}, Case{300000, 5000},
                   Case{399999.97f, 5000}, Case{400000, 1000}, Case{450000, 100}, Case{479999.5f, 100},
                   Case{480000, 10}, Case{1.0e7f, 10}})
        EXPECT_EQ(DataManager::CoinAddNumFor(c.coin), c.step) << c.coin;
    GameSave::Data().Coin = 300000;
    EXPECT_EQ(DataManager::Instance().coinAddNum(), 5000);
}

TEST_F(Tables, LookupsPastTheTablesTakeTheNearestRowAndWarn) {
    CsvManager* csv = makeManager();
    EXPECT_EQ(csv->GetLevelData(LevelRange::kLastLevel + LevelRange::kLadderLookahead).ID, LevelRange::kLadderRows - 1);
    EXPECT_EQ(csv->GetGreenCoinAddNumByLevel(LevelRange::kLastLevel), csv->greeCoinDataCsvList.back().AddNum);
    // The log accumulates, so this check must stay ahead of the lookups below, which do warn. The
    // two above hit the last row exactly.
    EXPECT_FALSE(eng::log::contains("outside", eng::log::Level::Warning));

    EXPECT_EQ(csv->GetLevelData(5000).ID, LevelRange::kLadderRows - 1);
    EXPECT_EQ(csv->GetLevelData(-2).ID, 0);
    // Green rows start at level 5, so level 4 would be row -1 and takes row 0.
    EXPECT_EQ(csv->GetGreenCoinAddNumByLevel(4), csv->greeCoinDataCsvList[0].AddNum);
    EXPECT_TRUE(eng::log::contains("row 5000 is outside the level table", eng::log::Level::Warning));
}

TEST_F(Tables, SecondSceneStartSeesTheSameRows) {
    CsvManager* first = makeManager();
    // This is a copy, not a reference, because the manager that owns the rows is destroyed on the
    // next line.
    const auto rows = first->csvLevelDataList;
    eng::destroyImmediate(first->gameObject());
    EXPECT_EQ(CsvManager::Instance, nullptr);
    // CsvHelper isn't cleared between the two managers, as when a scene starts again in the same
    // run.
    CsvManager* second = makeManager();
    EXPECT_EQ(CsvManager::Instance, second);
    ASSERT_EQ(second->csvLevelDataList.size(), rows.size());
    EXPECT_EQ(second->csvLevelDataList.back().Nub, rows.back().Nub);
}

TEST_F(Tables, MissingTableAssetsAreReportedAndLookupsStaySafe) {
    // Tables are loaded while the manager is created, so the root is changed for that call alone.
    eng::resources::setAssetRoot(dataDir());  // an asset folder without tables
    CsvManager* csv = makeManager();
    eng::resources::setAssetRoot(CM_ASSET_DIR);
    EXPECT_TRUE(eng::log::contains("\"tables/LevelTable\" is missing", eng::log::Level::Error));
    EXPECT_TRUE(csv->csvLevelDataList.empty());
    EXPECT_EQ(csv->GetLevelData(4).Nub, "");
    EXPECT_EQ(csv->GetGreenCoinAddNumByLevel(9), 0.0f);
    EXPECT_EQ(csv->GetCoinAddNum(5), 1000.0f);
}

}  // namespace
