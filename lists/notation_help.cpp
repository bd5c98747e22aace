/*
 * Builds the help text for the dimension notation, Japanese and English together, in one wording
 * for the converter's user and one for the page's. The text is assembled front to back from shared
 * raw-string pieces, with a front-end variant put in wherever the two wordings differ. Both
 * complete texts are made on the first request and kept, so callers get a view of stored text, not
 * a copy.
 */
#include "lists/notation_help.h"

#include <string>

namespace tolvane::lists {
namespace {

// The help in the words of its front end: the converter's user gives the tolerances with
// options, the page's in its boxes, and sees the marks with the converted value.
std::string Help(FrontEnd frontEnd) {
    // Takes both wordings side by side, so a change to one shows its counterpart. Any front end
    // other than Page gets the converter's wording.
    const auto part = [frontEnd](const char* converter, const char* page) {
        return frontEnd == FrontEnd::Page ? page : converter;
    };
    std::string text;
    // Line breaks and leading blanks inside a raw string are output as they stand, so continuation
    // lines must keep their own indentation, whatever the code around them has. A closing
    // parenthesis directly followed by a double quote would end the literal early.
    text += R"(書き方 (1行に1寸法) / Notation (one dimension a line):
  1.23   2.5   1.2345
      一般公差。書いた小数の桁数で欄を選ぶ (1.23 → .xx)。小数点のない寸法は不可。
      general tolerance: the slot of the decimals written (1.23 → .xx); a point is needed
  7/8   1-3/8   1 3/8
      )";
    text += part(R"(分数の一般公差 (--general-fraction)。)", R"(分数の一般公差 (「分数」の欄)。)");
    // The error examples follow from their numbers. In 1.23-.02 the second value is below half the
    // first (.615), and 1.23 less .02 gives the suggested lower limit 1.21; in 1 - 3/8, .375 is
    // below .5. In 1.23 -1.25 the minus tolerance would put the lower limit at -0.02.
    text += R"(帯分数は仮分数 (11/8) に、整数は 2 → 2/1 に。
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
  1.23-.02   1 - 3/8   → エラー / error
      - で結んだ2つ目の値が1つ目の半分より小さい行はエラー。意味ごとの書き方を示す:
      1.23 +0 -.02 (-公差)、1.21 - 1.23 (限界寸法)、1-3/8 (帯分数)、.02 ~ 1.23 (書いたとおり)
      a dash before a value less than half the first is an error row that shows how each
      meaning is written: 1.23 +0 -.02 (a minus tolerance), 1.21 - 1.23 (limits), 1-3/8
      (a mixed number), .02 ~ 1.23 (the limits as written)
  1.23 -1.25   1.23 ±1.5   → エラー / error
      下限が 0 より小さくなる行はエラー (-公差なら限界寸法 1.23 - 1.25 の書き方を示す)
      a reading whose lower limit is below zero is an error row (after a minus tolerance
      it shows the limits 1.23 - 1.25)
  7/8 ±.01   1-3/8 +.01 -.02
      分数の寸法値に小数の公差: 分数の正確な小数 (7/8 = .875) で小数の規則により換算し、
      換算方法に (7/8 = .875) と書く。小数で割り切れない分数 (1/3) はエラー。
      a fraction dimension with decimal tolerances converts by the decimal rules with the
      fraction's exact decimal (7/8 = .875), named after the method; 1/3 has none: an error
  1.23±0.02   1.23+.01-.05   1.23 +0.01/-0.05   1.23MAX   7/8±1/64
      空白なしの書き方も同じ / compact forms read as the forms above
  Ø1.23 ±0.02   ⌀.250 ±.005   φ1.23   SØ1.23   R.50 ±.01   SR.50   4X Ø.201 ±.005   4×R.50
      図面の記号: 個数 (4X、4×) と直径・半径の記号は)";
    text += part(R"(寸法値の前に。prefix 列に残る。)", R"(寸法値の前に。換算値にも付く。)");
    // Starts with a line break because neither variant before it ends with one.
    text += R"(
      4- は個数としない (4-1/2 は帯分数)。
      drawing marks: a count (4X, 4×) and a diameter or radius mark before the dimension,
      )";
    text += part(R"(kept in the prefix column; 4- is no count)",
                 R"(kept before the converted value; 4- is no count)");
    // Continues the line that the variant left open, so both variants must end where " (4-1/2 is a
    // mixed number)" can follow.
    text += R"( (4-1/2 is a mixed number)
  1.23" ±.02"   1.23in   1.23 ±0.02 TYP   1.23 REF   1.23 BSC   (1.23)   (Ø1.23) REF
      インチ記号 (" ″ ” in) は読み捨てる。TYP、REF、BSC と参考寸法の ( ) )";
    text += part(R"(は suffix 列と
      prefix 列に残る。)",
                 R"(は換算値にも
      付く。)");
    text += R"(公差のない BSC、REF、( ) の寸法は一般公差で換算する。
      inch marks are dropped; TYP, REF, BSC and a reference dimension's parentheses are
      )";
    text +=
        part(R"(kept in the suffix and prefix columns.)", R"(kept around the converted value.)");
    // The 1,000 characters are typed out here in both languages, not taken from
    // kMaxLineCharacters, so a change to that constant must be repeated in this text by hand.
    text += R"( A basic or reference dimension without a
      tolerance converts by the general tolerance, as any dimension without one does.
      記号で数字は変わらない / the marks never change a digit
  # 注釈 / comment        空行と # の行は出力しない / blank lines and comments give no row
  @general-decimal .xx=0.01,.xxx=0.005
  @general-fraction 1/64
      この行から一般公差を替える (出力しない) / set the general tolerances from here on

  全角の数字・英字・記号・小数点・斜線・波線、− (U+2212)、– (en dash) は半角として、〜 (U+301C)
  は ~ として、全角空白・ノーブレークスペースなどの空白はすべて空白として読む。1行は 1,000
  文字まで (行末の空白は数えない)。行末は LF、CR LF、CR。)";
    text += part(R"(ファイルごとに行番号は 1 から、一般公差は
  オプションの値から。)",
                 R"(行番号は 1 から、一般公差は
  一般公差の欄の値から。)");
    text += R"(
  Full-width digits, letters, signs, point, solidus and tilde, U+2212 and the en dash read as
  half-width, the wave dash 〜 as ~, and every Unicode blank (ideographic, no-break, thin
  space) as a blank. A line holds at most 1,000 characters, blanks at its end not counted; it
  ends at LF, CR LF or a CR alone.
)";
    text += part(
        R"(  Each file numbers its lines from 1 and starts with the options' general tolerances.)",
        R"(  The list numbers its lines from 1 and starts with the general tolerances of the boxes.)");
    // The first line break ends the variant's last line, and the second leaves the blank line
    // before the paragraph on error rows.
    text += R"(

  規則のメッセージの後に、誤った値 (数値にない文字とその位置、0 の分母、分数の行の小数) を書く。
  After the rules' message a row names the text at fault: a value's character that no
  number holds and its place (the 2nd character ',' of 1,23), a zero denominator, or a
  decimal beside a fraction.
)";
    return text;
}

}  // namespace

std::string_view NotationHelp(FrontEnd frontEnd) {
    // Static, because the returned view points into these strings and would dangle if they ended
    // with the call. Initialization runs once, even when several threads make the first call
    // together.
    static const std::string converter = Help(FrontEnd::Converter);
    static const std::string page = Help(FrontEnd::Page);
    // Both operands are const std::string lvalues, so the conditional picks one without copying.
    // Operands of differing types could create a temporary string and leave the view dangling.
    return frontEnd == FrontEnd::Page ? page : converter;
}

}  // namespace tolvane::lists
