#include "tests/main/results/fixtures.h"

#include "common/text/strings.h"
#include "main/results/output_file.h"
#include "main/results/result_rows.h"
#include "tests/support/chemistry/chemistry.h"

namespace varnel::test {
namespace {

// "~" marks the blank at the end of a number line.
constexpr std::string_view SmallFile = R"file(VARNEL output file
Do NOT manually edit this file
Format version: 3
8
"H","H",1,1,.0000001,1,0,.0000001,-.00002,0,0,0,0,0,0,0,-.00002
"Cu","Cu",2,1,.000001,3,.000001,.0000009,.0000005,.0000002,0,.00000005,.00000025,0,0,.0000003,.000001
"Cl","Cl",-1,3,.002,1,0,.002,.001,0,0,0,0,0,0,0,.001
"SOH","SOH",0,4,.000001,3,.000001,.0000016,0,.000001,0,0,0,0,0,0,.000001
"CO2(g)","CO3",0,6,.001,4,0,.001,.000005,0,0,0,0,0,0,0,.000005
"FA-1","FA-1",-1,7,.000001,3,.000001,.0000008,0,0,0,0,.0000002,0,0,.000001,.000001
"FA-bi-1a","FA-bi-1a",-1,7,.0000002,3,.0000002,.00000015,0,0,0,0,.00000005,0,0,.0000002,.0000002
"FA-bi-1b","FA-bi-1b",-1,7,.0000002,3,.0000002,.00000015,0,0,0,0,.00000005,0,0,.0000002,.0000002
14
"free H",1,1,1,1,1,0,0,0,.0000001,.000001,0,0,0,0,.00000009,0
"free Cu",1,1,2,1,2,0,0,0,.0000009,.0000001,0,0,0,0,.0000006,0
"free Cl",1,1,-1,1,3,0,0,0,.002,0,0,0,0,0,.0018,0
"free OH",1,4,-1,-1,1,-2,-14,1,.00000012,0,0,0,-13.9,14,.00000011,0
"free CO3",2,5,-2,-2,1,1,5,6,-18,1,.00001,0,0,0,-17.7,18,.000007,5
"free SOH",1,11,0,1,4,0,0,0,.0000016,0,0,0,0,0,.0000016,0
"free FA-1",1,13,-1,1,6,0,0,0,.0000008,0,0,0,0,0,.0000008,0
"free FA-bi-1a",1,14,-1,1,7,0,0,0,.00000015,0,0,0,0,0,.00000015,0
"free FA-bi-1b",1,14,-1,1,8,0,0,0,.00000015,0,0,0,0,0,.00000015,0
"CuCl",2,8,1,1,2,1,3,4,2,1,.0000001,0,0,0,1.8,2,.00000009,0
"CuOH",2,8,1,-1,1,1,2,4,-8,1,1.5E-20,0,0,0,-8.1,6,1E-20,0
"CuFA-mono- 1",2,17,1,1,2,1,6,0,-1,20,.0000002,0,0,0,-1,0,.0000002,0
"CuOHFA-bi- 1",4,20,-1,-1,1,1,2,1,7,1,8,0,-2,20,.00000005,0,0,11,-2,0,.00000005,0
"SOCu",3,11,1,-1,1,1,2,1,4,0,3,0,.0000004,0,0,0,2.9,3,.0000004,0
20
2
1,"Smith, 1990"
20,"Tipping"
 3
"Cu",1,.000001,50,3
"Cl",3,.002,35,1
"CO2(g)",6,.001,44,4
 37~
 .002~
 .001~
.5
0
.5
-.05
"A small water"
 1~
 .1~
 .0025~
 1.0001~
 1~
 0~
 1
"CuCl2 (s)",-.25, 1.5, 1.2,"Smith, 1990","1,2,2,4"
 0~
 0~
 1~
 2~
 .01~
 0~
-.003~
 10~
 0~
 0~
 20~
 1~
"HCl(g) / Cl -", .00001, .001,-6,-6.1,"Smith, 1990"
 5~
"H",1,1
"Cu",2,1
"OH",-1,3
"Cl",-1,3
"CO3",-2,3
2,1,1,2,5
3,1,2,1,10,1,11
1,1,11
2,1,3,1,10
1,1,5
)file";

std::string TextOf(const ResultCells& cells) {
    std::string text;
    for (const ResultCell& cell : cells)
        text += cell.Text + "|";
    return text.substr(0, text.find_last_not_of('|') + 1);
}

template <typename Row>
std::vector<std::string> ListTexts(const std::vector<Row>& rows, const ResultComponent& component,
                                   const OutputOptions& options) {
    std::vector<std::string> texts;
    for (const Row& row : rows)
        texts.push_back(TextOf(CellsOf(row, component, options)));
    return texts;
}

} // namespace

std::string SmallResultText() {
    return ReplaceAll(ReplaceAll(SmallFile, "~", " "), "\n", Crlf);
}

ResultSet ParseResult(const std::string& text) {
    const auto result = ParseOutputFile(text, "test.rsq2", ShippedDatabase());
    if (!result)
        throw std::runtime_error(result.Error().Text);
    return **result;
}

ResultSet SmallResult() {
    return ParseResult(SmallResultText());
}

std::vector<std::string> TextsOf(const OtherInfoBlock& block) {
    std::vector<std::string> texts;
    for (const OtherInfoRow& row : block.Rows)
        texts.push_back(TextOf(row.Cells));
    return texts;
}

std::vector<std::string> SummaryTexts(const ResultSet& result, int component, const OutputOptions& options) {
    return ListTexts(BuildSummaryRows(result, component), result.Components[component], options);
}

std::vector<std::string> DetailTexts(const ResultSet& result, int component, const OutputOptions& options) {
    return ListTexts(BuildDetailRows(result, component, options), result.Components[component], options);
}

} // namespace varnel::test
