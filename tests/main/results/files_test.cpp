#include "common/text/number_text.h"
#include "common/text/strings.h"
#include "main/results/exports.h"
#include "main/results/output_file.h"
#include "main/results/spreadsheet/workbook.h"
#include "tests/main/results/fixtures.h"
#include "tests/support/chemistry/chemistry.h"
#include "tests/support/scratch.h"

#include <gmock/gmock.h>

namespace varnel::test {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsSupersetOf;
using testing::StartsWith;

std::string WithCrlf(std::string_view text) {
    return ReplaceAll(text, "\n", Crlf);
}

/// Empty when the text is read.
std::string ErrorOf(const std::string& text) {
    const auto result = ParseOutputFile(text, "test.rsq2", ShippedDatabase());
    return result ? "" : result.Error().Text;
}

TEST(OutputFile, IsWrittenAsItWasRead) {
    const ResultSet result = SmallResult();
    EXPECT_EQ(OutputFileText(result), SmallResultText());
    EXPECT_EQ(result.Species[4].PartnerComponent, 4);
    EXPECT_THAT(result.Species[10].DatabaseTerms, ElementsAre(Term{1, 1}, Term{2, 1}));
    EXPECT_THAT(result.SaturationSolids[0].DatabaseTerms, ElementsAre(Term{1, 1}, Term{3, 2}));
    const std::string reordered = ReplaceAll(SmallResultText(), "\"CuCl\",2,8,1,1,2,1,3,", "\"CuCl\",2,8,1,1,3,1,2,");
    EXPECT_EQ(OutputFileText(ParseResult(reordered)), SmallResultText());
    // The file's own weight goes before that of the database.
    EXPECT_EQ(result.Components[2].MolWeight, 35);
    EXPECT_NEAR(result.Components[HIndex].MolWeight, 1.008, 0.001);
    const ResultSet foreign = ParseResult(ReplaceAll(SmallResultText(), R"("Cu","Cu")", R"("Xx","Xx")"));
    EXPECT_EQ(SummaryTexts(foreign, 1, {OutputUnit::GramsPerLitre}).back(), "Total Xx|| g/L|100.00%");
}

TEST(OutputFile, KeepsAwkwardTextsInOneField) {
    ResultSet result = SmallResult();
    result.Input.Description = " Well \"B\", 5 µm\r\nsecond line ";
    EXPECT_EQ(ParseResult(OutputFileText(result)).Input.Description, "Well 'B', 5 µm\r\nsecond line");
    result.Species[0].Name = std::string(100'000, 'x');
    EXPECT_EQ(ParseResult(OutputFileText(result)).Species[0].Name.size(), 1024);
}

TEST(OutputFile, OlderVersionsAreReadWithoutWhatTheyLack) {
    const ResultSet second = ParseResult(ReplaceAll(ReplaceAll(SmallResultText(), "version: 3", "version: 2"), //
                                                    ",\"1,2,2,4\"", ""));
    EXPECT_TRUE(second.SaturationSolids[0].DatabaseTerms.empty());
    EXPECT_EQ(second.DatabaseComponents.size(), 5);

    // It has texts without quotes, and -1 for true and for no rows.
    const ResultSet first = ParseResult(WithCrlf("VARNEL output file\nDo NOT\nFormat version: 1\n1\n"
                                                 "H,H,1,1E-7,2,0,1E-7,0,0,0,0,0,0,0,0,0\n1\n"
                                                 "free H,1,1,1,1,1,0,0,0,1E-7,0,0,0,0,0,9E-8\n0\n0\n-1\n"
                                                 " 5\n 0\n 0\n0\n0\n1\n0\nOld water\n 0\n .01\n 1.001\n 0\n 0\n-1\n"
                                                 " 0\n-1\n 0\n 0\n"));
    EXPECT_EQ(first.Input.Description, "Old water");
    EXPECT_TRUE(first.Input.ProtonTotalGiven);
    EXPECT_THAT(DetailTexts(first, HIndex), ElementsAre("free H +|1.000E-007| M||9.000E-008| M", StartsWith("Total")));
}

TEST(OutputFile, RefusesWhatItCannotTrust) {
    const std::array<std::string_view, 3> damages[]{
        {"version: 3", "version: 4", "Version of output file is 4."},
        {"3\r\n8\r\n", "3\r\n2000000000\r\n", "is not a"},
        {"3\r\n8\r\n", "3\r\n0\r\n", "no components"},
        {"\"Cu\",\"Cu\",2,1,", "\"Cu\",\"Cu\",2,8,", "8 is not a valid component type"},
        {"\"CuCl\",2,8,1,1,2,1,3,", "\"CuCl\",2,8,1,1,2,1,9,", "9 is not a valid component number"},
        {"\"CuCl\",2,8,1,1,2,1,3,", "\"CuCl\",2,8,1,1,2,1,2,", "a component twice"},
        {"\"CuCl\",2,8,", "\"CuCl\",2,77,", "77 is not a valid species type"},
        {".000007,5", ".000007,-15", "-15 is not a valid partner"},
        {"20,\"Tipping\"", "21,\"Tipping\"", "21 is not a valid reference number"},
        {"\"1,2,2,4\"", "\"1,2,2,6\"", "6 is not a valid component number"},
        {"\r\n1,1,5\r\n", "\r\n1,1,15\r\n", "15 is not a valid species number"},
        {" .0025 ", " NaN ", "\"NaN \" is not a number"}};
    for (const auto& [sound, damaged, error] : damages)
        EXPECT_THAT(ErrorOf(ReplaceAll(SmallResultText(), sound, damaged)), HasSubstr(error)) << damaged;

    const std::string text = SmallResultText();
    for (std::size_t length = 0; length < text.size() - 2; ++length)
        ASSERT_THAT(ErrorOf(text.substr(0, length)), StartsWith("An error occurred when reading file")) << length;

    const auto missing = ReadOutputFile("no such.rsq2", ShippedDatabase());
    ASSERT_FALSE(missing);
    EXPECT_THAT(missing.Error().Text, HasSubstr("\r\nno such.rsq2.\r\nError number: 1\r\nError description: No such"));
}

// Under the sanitizers this shows that no index or count of a file is used unchecked.
TEST(OutputFile, WhateverIsReadCanBeShown) {
    const std::string text = SmallResultText();
    int accepted = 0;
    for (std::size_t at = 1; at < text.size(); ++at) {
        if (!std::isdigit(text[at]) || !Contains(", \n", text.substr(at - 1, 1)))
            continue;
        for (const char* number : {"-1", "0", "9", "2147483647"}) {
            const auto read = ParseOutputFile(std::string(text).replace(at, 1, number), "", ShippedDatabase());
            if (!read)
                continue;
            ++accepted;
            EXPECT_THAT(OutputCsvText(**read, {.OutpShowAll = true}), HasSubstr("Input data"));
            EXPECT_EQ(ErrorOf(OutputFileText(**read)), "") << at << " " << number;
        }
    }
    EXPECT_GT(accepted, 100);
}

TEST(CsvExport, ListsCationsLigandsAndTheOtherInformation) {
    ResultSet result = SmallResult();
    result.Input.AdsorptionIncluded = false;
    result.Components[2].CalcTotal = 0.003L;
    const std::string csv = OutputCsvText(result, {.OutpCutOff = 0.03});
    EXPECT_THAT(csv, StartsWith(WithCrlf("\"Below you will find information about cations, ligands and other info\"\n\n"
                                         "Cations:\n\nH\nSummary:\nFraction,Concentration,Unit,Percentage\n"
                                         "Dissolved H,-.00002, M,\n")));
    for (const char* part :
         {"\nCuCl +, .00000005, M, .05, .00000009, M, 2, 1.8,\"Smith, 1990\"\n",
          "\nTotal Cu, .000001, M, 1,,,,\n\nLigands:\n\nCl\nSummary:\nFraction,Concentration,Unit,Percentage\n"
          "Dissolved Cl, .001, M, .333333333333333,\nTotal Cl, .003, M, 1,\n\nDetails:\n"
          "Species,Concentration,Unit,Percentage,Activity,Unit,Intrinsic K, Conditional K,Literature reference\n"
          "free Cl -, .001, M, .3333333, .0018, M,,\nTotal Cl, .003, M, 1,,,,\n\n"
          "Other info:\n\n\"Block 1: General results\"\nNumber of iterations:, 37\n",
          "\n\n\"Block 3: Saturation solids\"\n"
          "\"Information about saturation solids were not considered. FYI, SI's are given below.\"\n"
          "Name,Saturation index,Status,Intrinsic K,Conditional K,Literature reference\nCuCl2 (s),-.25,",
          "\n\nBlock 5 not applicable for this input set\n\n",
          "\nIncluded:,organic complexation\n,\"(Model 5; Tipping-Hurley, 1992; 1994)\"\n\nCu,"})
        EXPECT_THAT(csv, HasSubstr(WithCrlf(part)));

    result.Components[2].CalcTotal = 0; // nothing to take shares of: the share stays empty, its comma does not
    EXPECT_THAT(OutputCsvText(result, {}), HasSubstr(WithCrlf("\nDissolved Cl, .001, M,,\nTotal Cl, 0, M,,\n")));
}

/// The sheets of a file as Gnumeric reads them: one text for each row, its cells separated by "|".
std::vector<std::string> OpenInSpreadsheet(const Path& file, const std::string& content) {
    const ScopedVariable locale("LC_ALL", "C.UTF-8");
    const std::string converted = file.string() + ".txt";
    WriteFile(file, content);
    const ProgramRun run = RunProgram("ssconvert", {"--export-type=Gnumeric_stf:stf_assistant",
                                                    "--export-options=separator=| quoting-mode=never format=raw",
                                                    file.string(), converted});
    EXPECT_EQ(run.ExitCode, 0) << run.Output;
    std::vector<std::string> rows;
    for (const std::string text = ReadFile(converted); const std::string_view line : SplitLines(text))
        rows.emplace_back(line.substr(0, line.find_last_not_of('|') + 1));
    return rows;
}

TEST(Exports, OpenInARealSpreadsheetProgram) {
    ResultSet result = SmallResult();
    result.Input.Description = "\"A\" <b> & 5 µm, //ALL_ROWS// \"B\"";
    const OutputOptions options{OutputUnit::GramsPerLitre, OutputOrder::Micro};
    const ScratchUser user;
    for (const auto& [name, content] : {std::pair{"a.csv", OutputCsvText(result, options)},
                                        std::pair{"a.xml", OutputXmlText(result, options, "R & D\x01")}})
        EXPECT_THAT(OpenInSpreadsheet(user.Home() / name, content),
                    IsSupersetOf<std::string>(
                        {"Adsorbed Cu|10| µg/L|0.2", "Total Cl|35000| µg/L|1",
                         "CuCl +|2.5| µg/L|0.05|0.09| µM|2|1.8|Smith, 1990", "FA-DDL|2.5| µg/L|0.05|||||Tipping",
                         "CuCl2 (s)|-0.25|undersaturated|1.5|1.2|Smith, 1990",
                         "Description:|" + result.Input.Description, "|(Model 5; Tipping-Hurley, 1992; 1994)"}))
            << name;
}

TEST(XmlExport, HasFourSheetsAndStatesTheCutOff) {
    const std::string xml = OutputXmlText(SmallResult(), {}, "");
    std::vector<std::string_view> sheets = Split(xml, "<Worksheet ss:Name=");
    sheets.erase(sheets.begin());
    EXPECT_THAT(sheets, ElementsAre(AllOf(StartsWith("\"Contents\""),
                                          HasSubstr("more than 0.10% (but free species are always displayed).")),
                                    AllOf(StartsWith("\"Cations\""), HasSubstr("StyleID=\"s2\"><Data ss:Type=\"Num")),
                                    AllOf(StartsWith("\"Ligands\""), HasSubstr(">Total Cl<")),
                                    AllOf(StartsWith("\"Other Info\""), HasSubstr(">Block 6: Input data<"))));
    EXPECT_THAT(xml, HasSubstr(WithCrlf("\"s2\">\n  <NumberFormat ss:Format=\"0.00%\"/>\n")));
}

TEST(Workbook, WritesCellsInReadingOrderWithSharedStyles) {
    Workbook workbook;
    workbook.Author = "A & B";
    Worksheet& sheet = workbook.AddWorksheet("<1>");
    sheet.ColumnWidths[1] = 12.5;
    sheet.PageSetup.Landscape = true;
    SpreadsheetCell& merged = sheet.SetCell(3, 2, 0.25, {.NumberFormat = "0.0* %*"});
    merged.MergeAcross = 2;
    merged.Formula = "=IF(1<2,1/4)";
    sheet.SetCell(0, 1, "replaced");
    sheet.SetCell(0, 1, "bell\a//CELL_TEXT//", {.Bold = true});
    sheet.SetCell(0, 0, 1.5e-17, {.Font = {.Name = "Calibri"}, .Bold = true});
    sheet.SetCell(1, 1, "2020-01-31",
                  {.Font = {.Size = 8},
                   .InteriorColor = "#FF0000",
                   .NumberFormat = "yyyy-mm-dd",
                   .BorderTop = true,
                   .Alignment = CellAlignment::Center});
    sheet.SetCell(1, 2, std::numeric_limits<double>::infinity());

    const std::string xml = workbook.Xml();
    EXPECT_THAT(xml, AllOf(HasSubstr("<LastAuthor>A &amp; B</LastAuthor>"),
                           HasSubstr("  <Font ss:FontName=\"Calibri\" ss:Size=\"11\" ss:Color=\"#000000\"/>")));
    EXPECT_THAT(xml, EndsWith(WithCrlf(R"xml( <Style ss:ID="s1">
  <NumberFormat ss:Format="0.0&quot; %&quot;"/>
 </Style>
 <Style ss:ID="s2">
  <Font ss:Bold="1"/>
 </Style>
 <Style ss:ID="s3">
  <Font ss:FontName="Calibri" ss:Size="8" ss:Color="#000000"/>
  <Interior ss:Color="#FF0000" ss:Pattern="Solid"/>
  <Borders>
   <Border ss:Position="Top" ss:LineStyle="Continuous" ss:Weight="1"/>
  </Borders>
  <Alignment ss:Horizontal="Center" ss:Vertical="Bottom"/>
  <NumberFormat ss:Format="yyyy-mm-dd"/>
 </Style>
</Styles>

<Worksheet ss:Name="&lt;1&gt;">
 <Table ss:ExpandedColumnCount="5" ss:ExpandedRowCount="4" x:FullColumns="1"
  x:FullRows="1" ss:DefaultRowHeight="14.55">
  <Column ss:Index="2" ss:Width="12.5"/>
  <Row ss:AutoFitHeight="0">
    <Cell ss:StyleID="s2"><Data ss:Type="Number">1.5E-17</Data></Cell>
    <Cell ss:StyleID="s2"><Data ss:Type="String">bell //CELL_TEXT//</Data></Cell>
    </Row>
  <Row ss:AutoFitHeight="0">
    <Cell ss:Index="2" ss:StyleID="s3"><Data ss:Type="DateTime">2020-01-31T00:00:00.000</Data></Cell>
    <Cell><Data ss:Type="String"></Data></Cell>
    </Row>
  <Row ss:Index="4" ss:AutoFitHeight="0">
    <Cell ss:Index="3" ss:MergeAcross="2" ss:StyleID="s1" ss:Formula="=IF(1&lt;2,1/4)"><Data ss:Type="Number">.25</Data></Cell>
    </Row>
 </Table>
 <WorksheetOptions xmlns="urn:schemas-microsoft-com:office:excel">
   <PageSetup>
   <Layout  x:Orientation="Landscape"/>
    <Header x:Margin="0.30"/>
    <Footer x:Margin="0.30"/>
    <PageMargins x:Bottom="0.75" x:Left="0.70" x:Right="0.70" x:Top="0.75"/>
   </PageSetup>
   <Unsynced/>
   <ProtectObjects>False</ProtectObjects>
   <ProtectScenarios>False</ProtectScenarios>
 </WorksheetOptions>
</Worksheet>


</Workbook>
)xml")));
    EXPECT_FALSE(workbook.SaveWorkbook(""));
}

} // namespace
} // namespace varnel::test
