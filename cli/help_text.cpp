/*
 * Assembles the bilingual help text of the command-line converter from three pieces: two literals
 * held here, and the notation section, which comes from lists::NotationHelp(). The pieces are
 * joined on the first call to HelpText() and kept for the rest of the run, so later calls only
 * hand out a view of the same characters. Nothing here parses options or writes output. The
 * literals are plain text with no link to the code that carries out what they describe, so a
 * changed option, column or exit status has to be changed here by hand as well.
 */
#include "cli/help_text.h"

#include <string>

#include "lists/notation_help.h"

namespace tolvane::cli {

namespace {

// The first piece, so the usage line opens the help. In a raw string every space and line break is
// printed as typed: the text starts right after the opening parenthesis to avoid an empty first
// line, and the empty line before the closing one sets the options apart from the notation that
// follows. Backslashes would be printed too, not read as escapes. Each option gives its Japanese
// text and its English text, so an edit to one needs the same edit to the other.
constexpr std::string_view kOptions =
    R"(使い方 / Usage: tolvane-convert [オプション/OPTIONS] [寸法/DIMENSION...]

図面の書き方のままのインチ寸法を、換算ウィンドウと同じ規則でミリに換算します。引数の寸法を
1つずつ、引数がなければ標準入力か -i のファイルの各行を換算します。
Converts inch dimensions written as on a drawing to millimetres by the same rules as the
converter windows: each DIMENSION argument, or else each line of standard input or of the files
given with -i.

オプション / Options:
  -i, --input FILE         FILE の各行を読む (- は標準入力)。何度でも、順に読む。
                           read the lines of FILE (- is standard input); repeatable, in order
  --format FORMAT          text (既定/default), csv, tsv, jsonl, xlsx (-o が要る / needs -o)
  -o, --output FILE        FILE に書く (- は標準出力)。一時ファイルに書き、終わってから置き換える。
                           入力のファイルは出力にできない
                           write to FILE (- is standard output) through a new file that
                           replaces it when the run completes; FILE may not be an input
  --kind KIND              auto (既定: 値に / があれば分数の行), decimal, fraction
                           auto (default: a line is a fraction line when a value holds a /)
  --general-decimal LIST   小数寸法の一般公差 / general tolerances of decimal dimensions:
                           .x=T,.xx=T,.xxx=T,.xxxx=T (一部だけでもよい / any subset);
                           何度でも、桁を加える / repeatable, each adds its keys
  --general-fraction T     分数寸法の一般公差 / general tolerance of fractions, e.g. 1/64
  --bom                    csv, tsv の先頭に BOM を書く / write a UTF-8 byte-order mark
  --exact                  書いたままの値で厳密に計算し、ウィンドウとの違いを window_differs に
                           convert with every number exact, and say in window_differs where
                           the windows' single precision gives otherwise
  --encoding ENC           auto (既定: BOM、全体が正しい UTF-8 なら UTF-8、でなければ CP932),
                           utf-8, cp932, utf-16, utf-16le, utf-16be (大文字小文字を問わず、utf8,
                           sjis, shift_jis, windows-31j も / any case, also utf8, sjis, shift_jis,
                           windows-31j); auto (default): by a byte-order mark, UTF-8 when the
                           whole file (of a pipe, the start) is valid UTF-8, else CP932.
                           BOM は常に読み飛ばす / always skipped. 読めない行はエラーの行
                           a line or record that does not decode is an error row
  --column N|NAME          表 (CSV, TSV) の N 番目 (1 から) か見出し NAME の列の寸法を読む。
                           レコードごとに1行、入力の列を先に、そのまま出す。
                           read the dimension from field N (from 1) or the field headed NAME of
                           CSV or TSV records; one row per record, its fields first, unchanged.
                           見出しより多いフィールドは列の後に。列のないレコード、@ のセル、
                           閉じない引用符はエラーの行 / fields past the header's go after the
                           columns; a record short of the field, a cell starting with @ and an
                           unclosed quote (up to its line; reading goes on after it) are error
                           rows. NAME に合う見出しがなく B, AA などの列の文字なら、その列
                           / a column's letters (B, AA) where no header cell is NAME.
                           .xlsx のブックも読む: セルは表示どおり (0.000 の 1.23 は 1.230、
                           # ?/?? の 0.875 は 7/8)、寸法のセルが日付ならエラーの行、行番号は
                           シートの行 / also reads an .xlsx workbook: cells as the spreadsheet
                           shows them (1.230, 7/8), a date in the dimension's cell an error
                           row, rows numbered as the sheet numbers them
  --header                 --column N や列の文字でも先頭のレコードを見出しにする
                           the first record is the header with --column N or letters too
  --sheet NAME|N           ブックのシートを名前か 1 からの番号で (既定: 先頭のシート)
                           a workbook's sheet by its name or number from 1 (default: the first)
  --raw-fields             表のフィールドをそのまま書く (既定: csv, tsv で =、+、-、@、タブ、CR
                           で始まる数値でないフィールドの前に ' を置き、数式にしない)
                           write the sheet's fields as they are; by default csv and tsv put '
                           before a field that starts with =, +, -, @, a tab or a CR and is no
                           number, so that no spreadsheet runs it as a formula
  --input-format FMT       csv, tsv (既定: .csv は csv、.tsv .tab は tsv、他は先頭の行のタブと
                           コンマの多い方) (default: csv for .csv, tsv for .tsv and .tab, else
                           by the first line: tsv when more tabs than commas outside quotes)
  -h, --help               この説明 / this help
  --version                版を表示 / the version
  --                       この後の引数はすべて寸法 / every argument after it is a dimension
                           (tolvane-convert -- -1.23)

)";

// The last piece, printed after the notation. The literal ends at the first closing parenthesis
// directly followed by a double quote, which matters here because the jsonl sample is full of
// quotes: a sample value such as (31.24) put in quotes would end the string early, unless the
// literal is given a delimiter of its own. The sample's figures belong together and must change
// together: 1.23 × 25.4 = 31.242 is the raw dimension and 31.24 the converted one, 0.02 × 25.4 =
// 0.508 is the raw tolerance and 0.51 the converted one, and the drawing text repeats both
// converted values.
constexpr std::string_view kOutput =
    R"(出力 / Output (1寸法1行、入力順 / one row per dimension, in input order):
  text    入力、換算値 (ミリ)、換算方法、×25.4 の値 / input, converted mm, method, inch × 25.4
  csv     RFC 4180, UTF-8, 見出し行つき / with a header row:
          line,input,kind,case,dimension,tolerance,plus,minus,upper,lower,max,min,method,
          raw_dimension,raw_tolerance,raw_plus,raw_minus,raw_upper,raw_lower,raw_max,raw_min,
          error,prefix,suffix,drawing,file (file: - は標準入力、引数は空 / - for standard
          input, empty for arguments); --column では入力の列が先 / with --column the
          sheet's fields come first
          drawing: 換算した寸法をミリの図面の書き方で / the converted dimension as a metric
          drawing writes it: Ø31.24 ±0.51, 31.12 ~ 31.49, 31.24 MAX, (31.24) (一般公差の
          寸法は寸法値のみ / a dimension with the general tolerance alone); 値は換算方法の
          桁数まで書く / every value with the decimals its method keeps: 25.400 ~ 25.450,
          1000.00 ±0.25 (偏差 0 は 0 / a zero deviation is 0); 値の列はウィンドウの表示の
          まま / the value columns as the windows show them (25.4, 1000). xlsx の換算値の
          セルも方法の桁数で表示 / xlsx shows converted values with those decimals too
  tsv     csv と同じ列 / the same columns
  jsonl   {"line":1,"input":"Ø1.23 ±0.02","kind":"decimal","case":"specified",
           "converted":{"dimension":"31.24","tolerance":"0.51"},
           "raw":{"dimension":"31.242","tolerance":"0.508"},
           "method":"3桁目を4捨5入し2桁表示","error":null,
           "prefix":"Ø","suffix":"","drawing":"Ø31.24 ±0.51","file":"-"}
          --column では "fields":[...] も / with --column also "fields":[...]
  xlsx    csv と同じ列のシート。入力は文字列、値は数値のセル。1,048,576 行を超える行は
          次のシートに見出しから続ける
          sheets of the same columns: texts as text cells, values as number cells; the
          rows past a sheet's 1,048,576 go on in the next, after the header again
  複数のファイルでは text は各ファイルの前にその名前を書く
  with several files, text names each file before its rows

終了状態 / Exit status:
  0  すべての行を換算 / every line converted
  1  エラーの行あり (どの行も1行を出す) / some line got an error row
  2  使い方の誤り、読めないファイル、書けない出力 (-o のファイルは元のまま)
     a usage error, an unreadable input, an output not written (-o's file stays as it was)

例 / Examples:
  tolvane-convert '1.23 ±0.02' '7/8 ±1/64' '1.225 - 1.240'
  tolvane-convert --general-decimal .xx=0.01,.xxx=0.005 --format csv -i bracket.txt > bracket.csv
  tolvane-convert --column 寸法 --format xlsx -o parts.xlsx -i parts.csv
)";

}  // namespace

// The join happens inside the initializer of a function-local static, which the language runs once
// even when several threads make the first call together. If it throws, for instance for want of
// memory, the static stays uninitialized and the next call tries again. The views are turned into
// std::string first because + is not defined between a std::string and a std::string_view before
// C++26.
std::string_view HelpText() {
    // The options, the notation the page explains too, then the output and exit status.
    static const std::string text =
        std::string(kOptions) + std::string(lists::NotationHelp()) + "\n" + std::string(kOutput);
    // The result is a view that owns nothing, so it relies on the string being static: with an
    // ordinary local it would dangle as soon as the function returned. It stays valid until static
    // objects are destroyed at exit, and because the string is const and never reassigned, views
    // from earlier calls keep pointing at the same text.
    return text;
}

}  // namespace tolvane::cli
