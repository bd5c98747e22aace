/*
 * Holds the command's manual as one string literal compiled into the program, so showing it needs
 * no file, allocation or formatting step. Nothing in it is built from the code it describes:
 * option names, limits, column order and sample results are typed by hand, in Japanese and again
 * in English. A change to the notation, the reader or the output columns therefore has to be
 * carried into both languages here.
 */
#include "cli/help_text.h"

namespace tolvane::batch {

// The view points at a literal, which lives as long as the program, so a caller may keep it and
// has nothing to free. Its length is found by looking for the ending NUL and counts bytes, not
// characters or columns: a Japanese character is three bytes in UTF-8 and takes two columns. A NUL
// put inside the text would end the view there. The text ends with a line feed of its own, so a
// caller that adds another prints a blank line.
std::string_view HelpText() {
    // In a raw literal a backslash, a quote and a line break stand for themselves, so \n typed
    // here would print as two characters. A closing parenthesis followed at once by a double quote
    // ends the literal: a JSON sample with the value (31.24) in quotes would stop the text there,
    // unless a delimiter is added between the quote and the parenthesis at both ends. The text
    // starts right after the opening parenthesis, which keeps a blank line from coming before the
    // usage line. The sample figures are real results: 1.23 × 25.4 = 31.242 gives 31.24, and 0.02
    // × 25.4 = 0.508 gives 0.51. Limits differ: 1.240 × 25.4 = 31.496 is shown as 31.49, cut and
    // not rounded to 31.50.
    return R"(使い方 / Usage: tolvane-convert [オプション/OPTIONS] [寸法/DIMENSION...]

図面の書き方のままのインチ寸法を、換算ウィンドウと同じ規則でミリに換算します。引数の寸法を
1つずつ、引数がなければ標準入力か -i のファイルの各行を換算します。
Converts inch dimensions written as on a drawing to millimetres by the same rules as the
converter windows: each DIMENSION argument, or else each line of standard input or of the files
given with -i.

オプション / Options:
  -i, --input FILE         FILE の各行を読む (- は標準入力)。何度でも、順に読む。
                           read the lines of FILE (- is standard input); repeatable, in order
  --format FORMAT          text (既定/default), csv, tsv, jsonl, xlsx (-o が要る / needs -o)
  -o, --output FILE        FILE に書く / write to FILE instead of standard output
  --kind KIND              auto (既定: 値に / があれば分数の行), decimal, fraction
                           auto (default: a line is a fraction line when a value holds a /)
  --general-decimal LIST   小数寸法の一般公差 / general tolerances of decimal dimensions:
                           .x=T,.xx=T,.xxx=T,.xxxx=T (一部だけでもよい / any subset)
  --general-fraction T     分数寸法の一般公差 / general tolerance of fractions, e.g. 1/64
  --bom                    csv, tsv の先頭に BOM を書く / write a UTF-8 byte-order mark
  --exact                  書いたままの値で厳密に計算し、ウィンドウとの違いを window_differs に
                           convert with every number exact, and say in window_differs where
                           the windows' single precision gives otherwise
  --encoding ENC           auto (既定: BOM、正しい UTF-8 なら UTF-8、でなければ CP932), utf-8,
                           cp932, utf-16; auto (default): by a byte-order mark, UTF-8 when the
                           start is valid UTF-8, else CP932. BOM は常に読み飛ばす / always skipped
  --column N|NAME          表 (CSV, TSV) の N 番目 (1 から) か見出し NAME の列の寸法を読む。
                           レコードごとに1行、入力の列を先に、そのまま出す。
                           read the dimension from field N (from 1) or the field headed NAME of
                           CSV or TSV records; one row per record, its fields first, unchanged
  --input-format FMT       csv, tsv (既定: 拡張子 .tsv .tab .txt は tsv、他は csv)
                           (default: tsv for .tsv, .tab and .txt files, else csv)
  -h, --help               この説明 / this help
  --version                版を表示 / the version

書き方 (1行に1寸法) / Notation (one dimension a line):
  1.23   2.5   1.2345
      一般公差。書いた小数の桁数で欄を選ぶ (1.23 → .xx)。小数点のない寸法は不可。
      general tolerance: the slot of the decimals written (1.23 → .xx); a point is needed
  7/8   1-3/8   1 3/8
      分数の一般公差 (--general-fraction)。帯分数は仮分数 (11/8) に、整数は 2 → 2/1 に。
      fraction, general tolerance; a mixed number becomes 11/8, a whole number 2/1
  1.23 ±0.02   1.23 ± 0.02   1.23 +-0.02   1.23 +/-0.02   7/8 ±1/32
      指定公差 ± / specified, symmetric
  1.23 +0.01 -0.05   1.23 +.010 -.050   7/8 +1/32 -1/16
      指定公差、+ と - を別に / specified, separate plus and minus
  1.005 +.004   1.005 +.004 -.000   1.005 -.004   1.005 +.000 -.004
      片側公差: 書かない側や 0 の側は片側指定になる (両側 0 は規則のメッセージ)
      one-sided: a side missing or written as zero (0, .000, 0/64); both zero get the
      rules' message
  1.23 MAX   1.23 min   7/8 MAX
      MAX/MIN (大文字小文字は問わない / any letter case)
  1.225 - 1.240   1.225-1.240   1.225 ~ 1.240   3/4 - 7/8   1-1/4 - 1-3/8
      上下限界寸法。書いた順に関わらず大きい方が上限。空白なしの - は小数どうしのみ。
      limits, the larger is the upper limit; a dash without blanks only between decimals
  1.23±0.02   1.23+.01-.05   1.23 +0.01/-0.05   1.23MAX   7/8±1/64
      空白なしの書き方も同じ / compact forms read as the forms above
  Ø1.23 ±0.02   ⌀.250 ±.005   φ1.23   SØ1.23   R.50 ±.01   SR.50   4X Ø.201 ±.005   4×R.50
      図面の記号: 個数 (4X、4×) と直径・半径の記号は寸法値の前に。prefix 列に残る。
      4- は個数としない (4-1/2 は帯分数)。
      drawing marks: a count (4X, 4×) and a diameter or radius mark before the dimension,
      kept in the prefix column; 4- is no count (4-1/2 is a mixed number)
  1.23" ±.02"   1.23in   1.23 ±0.02 TYP   1.23 REF   1.23 BSC   (1.23)   (Ø1.23) REF
      インチ記号 (" ″ ” in) は読み捨てる。TYP、REF、BSC と参考寸法の ( ) は suffix 列と
      prefix 列に残る。公差のない BSC、REF、( ) の寸法は一般公差で換算する。
      inch marks are dropped; TYP, REF, BSC and a reference dimension's parentheses are
      kept in the suffix and prefix columns. A basic or reference dimension without a
      tolerance converts by the general tolerance, as any dimension without one does.
      記号で数字は変わらない / the marks never change a digit
  # 注釈 / comment        空行と # の行は出力しない / blank lines and comments give no row
  @general-decimal .xx=0.01,.xxx=0.005
  @general-fraction 1/64
      この行から一般公差を替える (出力しない) / set the general tolerances from here on

  全角の数字・英字・記号・小数点・斜線・波線、− (U+2212)、– (en dash) は半角として、〜 (U+301C)
  は ~ として、全角空白・ノーブレークスペースなどの空白はすべて空白として読む。1行は 1,000
  文字まで (行末の空白は数えない)。ファイルごとに行番号は 1 から、一般公差はオプションの値から。
  Full-width digits, letters, signs, point, solidus and tilde, U+2212 and the en dash read as
  half-width, the wave dash 〜 as ~, and every Unicode blank (ideographic, no-break, thin
  space) as a blank. A line holds at most 1,000 characters, blanks at its end not counted.
  Each file numbers its lines from 1 and starts with the options' general tolerances.

出力 / Output (1寸法1行、入力順 / one row per dimension, in input order):
  text    入力、換算値 (ミリ)、換算方法、×25.4 の値 / input, converted mm, method, inch × 25.4
  csv     RFC 4180, UTF-8, 見出し行つき / with a header row:
          line,input,kind,case,dimension,tolerance,plus,minus,upper,lower,max,min,method,
          raw_dimension,raw_tolerance,raw_plus,raw_minus,raw_upper,raw_lower,raw_max,raw_min,
          error,prefix,suffix,drawing,file (file: - は標準入力、引数は空 / - for standard
          input, empty for arguments); --column では入力の列が先 / with --column the
          sheet's fields come first
          drawing: 換算した寸法をミリの図面の書き方で / the converted dimension as a metric
          drawing writes it: Ø31.24 ±0.51, 31.12 ~ 31.49, 31.24 MAX, (31.24) (一般公差の
          寸法は寸法値のみ / a dimension with the general tolerance alone)
  tsv     csv と同じ列 / the same columns
  jsonl   {"line":1,"input":"Ø1.23 ±0.02","kind":"decimal","case":"specified",
           "converted":{"dimension":"31.24","tolerance":"0.51"},
           "raw":{"dimension":"31.242","tolerance":"0.508"},
           "method":"3桁目を4捨5入し2桁表示","error":null,
           "prefix":"Ø","suffix":"","drawing":"Ø31.24 ±0.51","file":"-"}
          --column では "fields":[...] も / with --column also "fields":[...]
  xlsx    csv と同じ列の1枚のシート。入力は文字列、値は数値のセル
          one sheet of the same columns: texts as text cells, values as number cells
  複数のファイルでは text は各ファイルの前にその名前を書く
  with several files, text names each file before its rows

終了状態 / Exit status:
  0  すべての行を換算 / every line converted
  1  エラーの行あり (どの行も1行を出す) / some line got an error row
  2  使い方の誤りか読めないファイル / a usage error or an unreadable input file

例 / Examples:
  tolvane-convert '1.23 ±0.02' '7/8 ±1/64' '1.225 - 1.240'
  tolvane-convert --general-decimal .xx=0.01,.xxx=0.005 --format csv -i bracket.txt > bracket.csv
  tolvane-convert --column 寸法 --format xlsx -o parts.xlsx -i parts.csv
)";
}

}  // namespace tolvane::batch
