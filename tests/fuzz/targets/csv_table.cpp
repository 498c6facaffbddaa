#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "framework/csv/csv_helper.h"
#include "framework/csv/csv_table.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/targets.h"

namespace cmfuzz {
namespace {

using namespace VornUtils::EasyCSV;

// A record of every kind the library converts.
struct FuzzRow {
    std::int32_t id = 0;
    float speed = 0;
    std::string name;
    std::vector<std::int32_t> counts;
    std::vector<float> weights;
    std::vector<std::string> tags;
    static auto csvFields() {
        return std::make_tuple(CsvField("id", &FuzzRow::id), CsvField("speed", &FuzzRow::speed),
                               CsvField("name", &FuzzRow::name), CsvField("counts", &FuzzRow::counts),
                               CsvField("weights", &FuzzRow::weights), CsvField("tags", &FuzzRow::tags));
    }
};

// The grid with every row padded to the widest, as the writer lays it out.
CsvGrid padded(CsvGrid grid) {
    std::size_t width = 0;
    for (const CsvRow& row : grid) width = std::max(width, row.size());
    for (CsvRow& row : grid) row.resize(width);
    return grid;
}

}  // namespace

int csvTable(const std::uint8_t* data, std::size_t size) {
    eng::log::clearCaptured();
    const std::string_view t = text(data, size);
    CsvTable table("fuzz", t, true, true);
    const std::string written = table.GetData(CsvTable::LineBreak::None, ',');

    // A table written and read back is the same table.
    CsvTable reread("fuzz-again", written, true, true);
    CM_FUZZ_CHECK(reread.RawDataList() == padded(table.RawDataList()));
    CM_FUZZ_CHECK(reread.GetData(CsvTable::LineBreak::None, ',') == written);

    // The record conversions over the same text.
    CsvHelper::Create("fuzz", t, true, true);
    const std::vector<FuzzRow> rows = CsvHelper::ConvertToList<FuzzRow>("fuzz", 2);
    CM_FUZZ_CHECK(rows.size() <= table.RawDataList().size());
    std::string reason;
    CsvHelper::IsCsvStringValid<FuzzRow>(t, reason);
    CsvHelper::Clear();
    return 0;
}

}  // namespace cmfuzz
