<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP" sourcelanguage="en">
<context>
    <name>Amounts</name>
    <message>
        <source>No amount.</source>
        <translation>金額がありません。</translation>
    </message>
    <message>
        <source>This is not a number.</source>
        <translation>数値ではありません。</translation>
    </message>
    <message>
        <source>An operator is out of place or missing.</source>
        <translation>演算子の位置が正しくないか、演算子がありません。</translation>
    </message>
    <message>
        <source>The brackets do not match.</source>
        <translation>括弧が対応していません。</translation>
    </message>
    <message>
        <source>There is nothing between the brackets.</source>
        <translation>括弧の中が空です。</translation>
    </message>
    <message>
        <source>There is white space inside the amount.</source>
        <translation>金額の途中に空白があります。</translation>
    </message>
    <message>
        <source>The result is no finite number (a division by zero?).</source>
        <translation>結果が有限の数値になりません(0 で割っていませんか)。</translation>
    </message>
    <message>
        <source>The amount is beyond 16,777,216, the largest a month file holds to the unit.</source>
        <translation>金額が 16,777,216 を超えています。月のファイルが 1 単位まで正確に保存できるのはここまでです。</translation>
    </message>
</context>
<context>
    <name>Application</name>
    <message>
        <source>&lt;h3&gt;Ledgora %1&lt;/h3&gt;&lt;p&gt;A household account book: record everyday income and expenses, month by month.&lt;/p&gt;&lt;p&gt;Data folder: %2&lt;/p&gt;</source>
        <translation>&lt;h3&gt;Ledgora %1&lt;/h3&gt;&lt;p&gt;家計簿：日々の収入と支出を月ごとに記録します。&lt;/p&gt;&lt;p&gt;データフォルダ：%2&lt;/p&gt;</translation>
    </message>
    <message>
        <source>A household account book.</source>
        <translation>家計簿。</translation>
    </message>
    <message>
        <source>About Ledgora</source>
        <translation>Ledgora について</translation>
    </message>
    <message>
        <source>Keep Running</source>
        <translation>終了しない</translation>
    </message>
    <message>
        <source>Ledgora cannot open the account book</source>
        <translation>Ledgora は家計簿を開けません</translation>
    </message>
    <message>
        <source>Ledgora cannot start</source>
        <translation>Ledgora を起動できません</translation>
    </message>
    <message>
        <source>Ledgora found a problem</source>
        <translation>Ledgora で問題が起きました</translation>
    </message>
    <message>
        <source>Month files to show.</source>
        <translation>表示する月のファイル。</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>終了</translation>
    </message>
    <message>
        <source>Quit and Lose Changes</source>
        <translation>変更を捨てて終了</translation>
    </message>
    <message>
        <source>Quitting now loses these changes. Free some space or fix the folder, then try again.</source>
        <translation>いま終了するとこれらの変更は失われます。空き容量を増やすかフォルダを直してから、もう一度お試しください。</translation>
    </message>
    <message>
        <source>Some changes could not be saved</source>
        <translation>保存できなかった変更があります</translation>
    </message>
    <message>
        <source>The settings cannot be read:
%1</source>
        <translation>設定を読めません:
%1</translation>
    </message>
    <message>
        <source>Try Again</source>
        <translation>もう一度試す</translation>
    </message>
    <message>
        <source>Work on the account book in &lt;folder&gt; for this run.</source>
        <translation>今回だけ &lt;folder&gt; の家計簿を使う。</translation>
    </message>
    <message>
        <source>There is no home folder: HOME is not set. Set it to your home folder and start Ledgora again.</source>
        <translation>ホームフォルダがありません: HOME が設定されていません。HOME にホームフォルダを設定してから Ledgora を起動し直してください。</translation>
    </message>
    <message>
        <source>There is no home folder: HOME is empty. Set it to your home folder and start Ledgora again.</source>
        <translation>ホームフォルダがありません: HOME が空です。HOME にホームフォルダを設定してから Ledgora を起動し直してください。</translation>
    </message>
    <message>
        <source>The home folder &quot;%1&quot; (HOME) is not an absolute path. Set HOME to your home folder and start Ledgora again.</source>
        <translation>ホームフォルダ「%1」(HOME) は絶対パスではありません。HOME にホームフォルダを設定してから Ledgora を起動し直してください。</translation>
    </message>
    <message>
        <source>--data-folder names no folder (an empty folder name).</source>
        <translation>--data-folder にフォルダが指定されていません (フォルダ名が空です)。</translation>
    </message>
    <message>
        <source>Ledgora</source>
        <translation>Ledgora</translation>
    </message>
    <message>
        <source>The data folder &quot;%1&quot; in the settings is not an absolute path, so it is not used: Ledgora works on the default data folder.</source>
        <translation>設定のデータフォルダ「%1」は絶対パスではないため使いません。Ledgora は既定のデータフォルダで動作します。</translation>
    </message>
    <message>
        <source>Open the account book in “%1”?</source>
        <translation>「%1」の家計簿を開きますか？</translation>
    </message>
    <message>
        <source>The month file belongs to another data folder. Ledgora can use that folder as its data folder from now on; the account book in use is saved first and stays where it is.</source>
        <translation>この月のファイルは別のデータフォルダにあります。そのフォルダをこれからのデータフォルダにできます。いま使っている家計簿は先に保存され、元の場所に残ります。</translation>
    </message>
    <message>
        <source>Open That Folder</source>
        <translation>そのフォルダを開く</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Show the windows in dark colours, for a desktop that does not tell its own.</source>
        <translation>ウインドウを暗い色で表示します(デスクトップが自分の配色を伝えない場合のため)。</translation>
    </message>
</context>
<context>
    <name>BalanceWindow</name>
    <message>
        <source>%1. %2</source>
        <comment>a month box&apos;s title: year, month</comment>
        <translation>%1年%2月</translation>
    </message>
    <message>
        <source>Balances of the months</source>
        <translation>月ごとの収支</translation>
    </message>
    <message>
        <source>cannot be read</source>
        <translation>読めません</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <comment>a month and its balance</comment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Ledgora - Balance</source>
        <translation>Ledgora - 収支</translation>
    </message>
    <message>
        <source>Expense</source>
        <translation>支出</translation>
    </message>
    <message>
        <source>Income</source>
        <translation>収入</translation>
    </message>
    <message>
        <source>Balance</source>
        <translation>収支</translation>
    </message>
    <message>
        <source>The file of this month cannot be read.</source>
        <translation>この月のファイルを読めません。</translation>
    </message>
    <message numerus="yes">
        <source>%n amount(s) of this month are no number in the month file and count as 0.</source>
        <translation>
            <numerusform>この月の %n 件の金額は月のファイルで数値ではなく、0 として数えます。</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ChartWindow</name>
    <message>
        <source>Show in the chart (Ctrl+click: every category)</source>
        <translation>グラフに表示（Ctrl+クリックですべての分類）</translation>
    </message>
    <message>
        <source>Click to change the colour of %1</source>
        <translation>クリックで%1の色を変更</translation>
    </message>
    <message>
        <source>%1 %</source>
        <comment>a share in percent</comment>
        <translation>%1%</translation>
    </message>
    <message>
        <source>Shown in the chart</source>
        <translation>グラフに表示</translation>
    </message>
    <message>
        <source>Colour</source>
        <translation>色</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>分類</translation>
    </message>
    <message>
        <source>Amount</source>
        <translation>金額</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>割合</translation>
    </message>
    <message>
        <source>Print the Chart</source>
        <translation>グラフを印刷</translation>
    </message>
    <message>
        <source>The chart could not be printed</source>
        <translation>グラフを印刷できませんでした</translation>
    </message>
    <message>
        <source>The printer cannot be written to.</source>
        <translation>プリンタに書き込めません。</translation>
    </message>
    <message>
        <source>The page could not be finished.</source>
        <translation>ページを仕上げられませんでした。</translation>
    </message>
    <message>
        <source>PNG image (*.png)</source>
        <translation>PNG 画像 (*.png)</translation>
    </message>
    <message>
        <source>SVG drawing (*.svg)</source>
        <translation>SVG 図形 (*.svg)</translation>
    </message>
    <message>
        <source>Chart %1-%2</source>
        <translation>グラフ %1-%2</translation>
    </message>
    <message>
        <source>Export the Chart</source>
        <translation>グラフを書き出す</translation>
    </message>
    <message>
        <source>The chart could not be exported</source>
        <translation>グラフを書き出せませんでした</translation>
    </message>
    <message>
        <source>There is no chart to export.</source>
        <translation>書き出すグラフがありません。</translation>
    </message>
    <message>
        <source>Ledgora chart</source>
        <translation>Ledgora のグラフ</translation>
    </message>
    <message>
        <source>The file cannot be written.</source>
        <translation>ファイルに書き込めません。</translation>
    </message>
    <message>
        <source>Export C&amp;hart...</source>
        <translation>グラフを書き出す(&amp;H)...</translation>
    </message>
    <message>
        <source>Colour of %1</source>
        <translation>%1の色</translation>
    </message>
    <message>
        <source>The colour could not be kept</source>
        <translation>色を保存できませんでした</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Ledgora - Chart</source>
        <translation>Ledgora - グラフ</translation>
    </message>
    <message>
        <source>&amp;Year:</source>
        <translation>年(&amp;Y):</translation>
    </message>
    <message>
        <source>&amp;Month:</source>
        <translation>月(&amp;M):</translation>
    </message>
    <message>
        <source>1 to 12</source>
        <translation>1〜12</translation>
    </message>
    <message>
        <source>Previous or next month</source>
        <translation>前の月・次の月</translation>
    </message>
    <message>
        <source>C&amp;hart:</source>
        <translation>グラフ(&amp;H):</translation>
    </message>
    <message>
        <source>Pie: the month</source>
        <translation>円：その月</translation>
    </message>
    <message>
        <source>Bars: the last months</source>
        <translation>棒：直近の数か月</translation>
    </message>
    <message>
        <source>Lines: the year</source>
        <translation>折れ線：その年</translation>
    </message>
    <message>
        <source>Categories</source>
        <translation>分類</translation>
    </message>
    <message>
        <source>Pie chart of the month</source>
        <translation>その月の円グラフ</translation>
    </message>
    <message>
        <source>Bar chart of the last months</source>
        <translation>直近の数か月の棒グラフ</translation>
    </message>
    <message>
        <source>Line chart of the year</source>
        <translation>その年の折れ線グラフ</translation>
    </message>
    <message>
        <source>&amp;Chart</source>
        <translation>グラフ(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Pie Chart</source>
        <translation>円グラフ(&amp;P)</translation>
    </message>
    <message>
        <source>&amp;Bar Chart</source>
        <translation>棒グラフ(&amp;B)</translation>
    </message>
    <message>
        <source>&amp;Line Chart</source>
        <translation>折れ線グラフ(&amp;L)</translation>
    </message>
    <message>
        <source>&amp;More Bars</source>
        <translation>棒を増やす(&amp;M)</translation>
    </message>
    <message>
        <source>&amp;Fewer Bars</source>
        <translation>棒を減らす(&amp;F)</translation>
    </message>
    <message>
        <source>Check &amp;All Categories</source>
        <translation>すべての分類をチェック(&amp;A)</translation>
    </message>
    <message>
        <source>&amp;Uncheck All Categories</source>
        <translation>すべての分類のチェックを外す(&amp;U)</translation>
    </message>
    <message>
        <source>Change &amp;Colour...</source>
        <translation>色を変更(&amp;C)...</translation>
    </message>
    <message>
        <source>&amp;Open in the List</source>
        <translation>一覧で開く(&amp;O)</translation>
    </message>
    <message>
        <source>The records of the selected category</source>
        <translation>選んだ分類の記録</translation>
    </message>
    <message>
        <source>P&amp;revious Month</source>
        <translation>前の月(&amp;R)</translation>
    </message>
    <message>
        <source>&amp;Next Month</source>
        <translation>次の月(&amp;N)</translation>
    </message>
    <message>
        <source>Category %1</source>
        <translation>分類 %1</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <comment>tool tip: a category, a month</comment>
        <translation>%1、%2</translation>
    </message>
    <message numerus="yes">
        <source>%n categories with a negative total are not shown</source>
        <translation>
            <numerusform>合計がマイナスの分類 %n 件は表示していません</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n amounts of categories that are no longer in the list are not shown</source>
        <translation>
            <numerusform>一覧にない分類の金額 %n 件は表示していません</numerusform>
        </translation>
    </message>
    <message>
        <source>%1/%2</source>
        <comment>a month in the bar chart: year, month</comment>
        <translation>%1年%2月</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>a month in the line chart</comment>
        <translation>%1月</translation>
    </message>
</context>
<context>
    <name>ExportDialog</name>
    <message>
        <source>Ledgora - Export</source>
        <translation>Ledgora - 書き出し</translation>
    </message>
    <message>
        <source>Export:</source>
        <translation>書き出すもの:</translation>
    </message>
    <message>
        <source>The &amp;month shown (%1/%2)</source>
        <translation>表示中の月(&amp;M) (%1/%2)</translation>
    </message>
    <message>
        <source>The &amp;month shown</source>
        <translation>表示中の月(&amp;M)</translation>
    </message>
    <message>
        <source>The &amp;year %1</source>
        <translation>%1 年(&amp;Y)</translation>
    </message>
    <message>
        <source>A &amp;range of months:</source>
        <translation>月の範囲(&amp;R):</translation>
    </message>
    <message>
        <source>First month</source>
        <translation>最初の月</translation>
    </message>
    <message>
        <source>Last month</source>
        <translation>最後の月</translation>
    </message>
    <message numerus="yes">
        <source>The list window&apos;s &amp;filtered records (%n)</source>
        <translation>
            <numerusform>一覧ウインドウで絞り込んだレコード(&amp;F) (%n 件)</numerusform>
        </translation>
    </message>
    <message>
        <source>to</source>
        <translation>から</translation>
    </message>
    <message>
        <source>CSV (UTF-8)</source>
        <translation>CSV (UTF-8)</translation>
    </message>
    <message>
        <source>Accounting journal (ledger, hledger)</source>
        <translation>会計仕訳帳 (ledger, hledger)</translation>
    </message>
    <message>
        <source>F&amp;ormat:</source>
        <translation>形式(&amp;O):</translation>
    </message>
    <message>
        <source>&amp;Export...</source>
        <translation>書き出す(&amp;E)...</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>書き出し</translation>
    </message>
    <message>
        <source>CSV files (*.csv);;All files (*)</source>
        <translation>CSV ファイル (*.csv);;すべてのファイル (*)</translation>
    </message>
    <message>
        <source>Journals (*.journal *.ledger *.txt);;All files (*)</source>
        <translation>仕訳帳 (*.journal *.ledger *.txt);;すべてのファイル (*)</translation>
    </message>
    <message>
        <source>Nothing was exported: %1 cannot be read.</source>
        <translation>何も書き出していません: %1 を読めません。</translation>
    </message>
    <message>
        <source>%1 is in the data folder; choose another folder.</source>
        <translation>%1 はデータフォルダの中です。別のフォルダを選んでください。</translation>
    </message>
    <message>
        <source>%1 cannot be written: %2</source>
        <translation>%1 に書き込めません: %2</translation>
    </message>
    <message numerus="yes">
        <source>%n record(s) exported to %1.</source>
        <translation>
            <numerusform>%n 件のレコードを %1 に書き出しました。</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ImportWindow</name>
    <message>
        <source>Ledgora - Import Statement</source>
        <translation>Ledgora - 明細の取り込み</translation>
    </message>
    <message>
        <source>year/month/day</source>
        <translation>年/月/日</translation>
    </message>
    <message>
        <source>day/month/year</source>
        <translation>日/月/年</translation>
    </message>
    <message>
        <source>month/day/year</source>
        <translation>月/日/年</translation>
    </message>
    <message>
        <source>Decimal &amp;comma</source>
        <translation>小数点はコンマ(&amp;C)</translation>
    </message>
    <message>
        <source>Category of the &amp;others:</source>
        <translation>その他の分類(&amp;O):</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>行</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>日付</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>分類</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>内容</translation>
    </message>
    <message>
        <source>Amount</source>
        <translation>金額</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>状態</translation>
    </message>
    <message>
        <source>Records to import</source>
        <translation>取り込むレコード</translation>
    </message>
    <message>
        <source>Lines that cannot be read</source>
        <translation>読めない行</translation>
    </message>
    <message>
        <source>Import Statement</source>
        <translation>明細の取り込み</translation>
    </message>
    <message>
        <source>Statements (*.csv *.txt *.ofx *.qfx);;All files (*)</source>
        <translation>明細 (*.csv *.txt *.ofx *.qfx);;すべてのファイル (*)</translation>
    </message>
    <message>
        <source>(choose)</source>
        <translation>(選択)</translation>
    </message>
    <message>
        <source>%1 (read as %2)</source>
        <translation>%1 (%2 として読み込み)</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>重複</translation>
    </message>
    <message>
        <source>Needs a category</source>
        <translation>分類が必要</translation>
    </message>
    <message>
        <source>Income</source>
        <translation>収入</translation>
    </message>
    <message>
        <source>New</source>
        <translation>新規</translation>
    </message>
    <message>
        <source>Line %1 cannot be read: %2</source>
        <translation>%1 行目は読めません: %2</translation>
    </message>
    <message numerus="yes">
        <source>&amp;Import %n Record(s)</source>
        <translation>
            <numerusform>%n 件を取り込む(&amp;I)</numerusform>
        </translation>
    </message>
    <message>
        <source>The lines listed below cannot be read and are not imported.</source>
        <translation>下に挙げた行は読めないため取り込みません。</translation>
    </message>
    <message>
        <source>&amp;Undo Import</source>
        <translation>取り込みを取り消す(&amp;U)</translation>
    </message>
    <message numerus="yes">
        <source>%n record(s) imported. Undo Import takes them back (snapshot %1).</source>
        <translation>
            <numerusform>%n 件を取り込みました。「取り込みを取り消す」で元に戻せます (スナップショット %1)。</numerusform>
        </translation>
    </message>
    <message>
        <source>Undo the import?</source>
        <translation>取り込みを取り消しますか?</translation>
    </message>
    <message numerus="yes">
        <source>The book goes back to how it was before the %n record(s) were imported (snapshot %1): changes made since then are undone too. File ▸ Restore from Backup… keeps what this replaces.</source>
        <translation>
            <numerusform>帳簿は %n 件を取り込む前の状態 (スナップショット %1) に戻ります。その後の変更も取り消されます。置き換えられる内容は「ファイル ▸ バックアップから復元…」に残ります。</numerusform>
        </translation>
    </message>
    <message>
        <source>Undo Import</source>
        <translation>取り込みを取り消す</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>The import is undone: snapshot %1 is restored, and what it replaced is snapshot %2.</source>
        <translation>取り込みを取り消しました: スナップショット %1 を復元し、置き換えた内容はスナップショット %2 です。</translation>
    </message>
    <message numerus="yes">
        <source>%n row(s) need a category: choose one in the row or the category of the others, or uncheck them.</source>
        <translation>
            <numerusform>%n 行に分類が必要です: 行ごとに選ぶか「その他の分類」を選ぶか、チェックを外してください。</numerusform>
        </translation>
    </message>
    <message>
        <source>a quotation mark out of place</source>
        <translation>引用符の位置が正しくありません</translation>
    </message>
    <message>
        <source>a quoted field is not closed before the end of the file</source>
        <translation>引用符で囲んだ項目がファイルの終わりまでに閉じられていません</translation>
    </message>
    <message>
        <source>no date or amount column is chosen</source>
        <translation>日付または金額の列が選ばれていません</translation>
    </message>
    <message>
        <source>it has %1 fields, %2 are needed</source>
        <translation>項目が %1 個しかありません (%2 個必要です)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a date (year/month/day)</source>
        <translation>「%1」は日付ではありません (年/月/日)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a date (day/month/year)</source>
        <translation>「%1」は日付ではありません (日/月/年)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a date (month/day/year)</source>
        <translation>「%1」は日付ではありません (月/日/年)</translation>
    </message>
    <message>
        <source>no amount</source>
        <translation>金額がありません</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not an amount</source>
        <translation>「%1」は金額ではありません</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not an amount written with &quot;%2&quot; as decimal point</source>
        <translation>「%1」は「%2」を小数点とする金額ではありません</translation>
    </message>
    <message>
        <source>&quot;%1&quot;: %2</source>
        <translation>「%1」: %2</translation>
    </message>
    <message>
        <source>neither the debit nor the credit column holds an amount</source>
        <translation>出金の列にも入金の列にも金額がありません</translation>
    </message>
    <message>
        <source>the amount is zero</source>
        <translation>金額がゼロです</translation>
    </message>
    <message>
        <source>it has no date</source>
        <translation>日付がありません</translation>
    </message>
    <message>
        <source>it has no amount</source>
        <translation>金額がありません</translation>
    </message>
    <message>
        <source>its date is outside 1970 to 2100</source>
        <translation>日付が 1970 年から 2100 年の範囲外です</translation>
    </message>
    <message>
        <source>transaction %1: %2</source>
        <translation>取引 %1: %2</translation>
    </message>
    <message>
        <source>Columns</source>
        <translation>列</translation>
    </message>
    <message>
        <source>D&amp;ate:</source>
        <translation>日付(&amp;A):</translation>
    </message>
    <message>
        <source>De&amp;tails:</source>
        <translation>内容(&amp;T):</translation>
    </message>
    <message>
        <source>A&amp;mount:</source>
        <translation>金額(&amp;M):</translation>
    </message>
    <message>
        <source>De&amp;bit:</source>
        <translation>出金(&amp;B):</translation>
    </message>
    <message>
        <source>C&amp;redit:</source>
        <translation>入金(&amp;R):</translation>
    </message>
    <message>
        <source>Cate&amp;gory:</source>
        <translation>分類(&amp;G):</translation>
    </message>
    <message>
        <source>Date column</source>
        <translation>日付の列</translation>
    </message>
    <message>
        <source>Details column</source>
        <translation>内容の列</translation>
    </message>
    <message>
        <source>Amount column</source>
        <translation>金額の列</translation>
    </message>
    <message>
        <source>Debit column</source>
        <translation>出金の列</translation>
    </message>
    <message>
        <source>Credit column</source>
        <translation>入金の列</translation>
    </message>
    <message>
        <source>Category column</source>
        <translation>分類の列</translation>
    </message>
    <message>
        <source>Payment method column</source>
        <translation>支払方法の列</translation>
    </message>
    <message>
        <source>Used when no amount column is chosen</source>
        <translation>金額の列を選んでいないときに使います</translation>
    </message>
    <message>
        <source>A category by its name</source>
        <translation>分類の名前</translation>
    </message>
    <message>
        <source>A payment method by its name</source>
        <translation>支払方法の名前</translation>
    </message>
    <message>
        <source>(none)</source>
        <translation>(なし)</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Column %1</source>
        <translation>%1 列目</translation>
    </message>
    <message>
        <source>Column %1 (%2)</source>
        <translation>%1 列目 (%2)</translation>
    </message>
    <message>
        <source>Income: a positive amount or a credit</source>
        <translation>収入: 正の金額または入金</translation>
    </message>
    <message>
        <source>Chosen here; importing makes it a rule for these details</source>
        <translation>ここで選択。取り込むとこの内容の規則になります</translation>
    </message>
    <message>
        <source>From the file&apos;s category column</source>
        <translation>ファイルの分類の列から</translation>
    </message>
    <message>
        <source>From a rule (Rules…)</source>
        <translation>規則から (規則…)</translation>
    </message>
    <message>
        <source>From records with the same details</source>
        <translation>同じ内容のレコードから</translation>
    </message>
    <message>
        <source>The category of the others</source>
        <translation>その他の分類</translation>
    </message>
    <message>
        <source>Double click, F2 or type to choose</source>
        <translation>ダブルクリック、F2 またはキー入力で選択</translation>
    </message>
    <message>
        <source>&amp;Date order:</source>
        <translation>日付の順(&amp;D):</translation>
    </message>
    <message>
        <source>Thousa&amp;nds:</source>
        <translation>桁区切り(&amp;N):</translation>
    </message>
    <message>
        <source>1,000 (comma)</source>
        <translation>1,000 (コンマ)</translation>
    </message>
    <message>
        <source>1.000 (point)</source>
        <translation>1.000 (ピリオド)</translation>
    </message>
    <message>
        <source>The thousands separator; spaces and apostrophes between digits are always passed over</source>
        <translation>桁区切りの記号。数字の間の空白とアポストロフィはいつも無視します</translation>
    </message>
    <message>
        <source>Record columns</source>
        <translation>レコードの列</translation>
    </message>
    <message>
        <source>Ru&amp;les...</source>
        <translation>規則(&amp;L)...</translation>
    </message>
    <message>
        <source>The rules that give rows their category</source>
        <translation>行に分類を付ける規則</translation>
    </message>
    <message>
        <source>Reading %1 was cancelled.</source>
        <translation>%1 の読み込みを取り消しました。</translation>
    </message>
    <message>
        <source>Reading %1…</source>
        <translation>%1 を読み込んでいます…</translation>
    </message>
    <message>
        <source>Reading the statement again was cancelled.</source>
        <translation>明細の読み直しを取り消しました。</translation>
    </message>
    <message numerus="yes">
        <source>Filing %n record(s)…</source>
        <translation>
            <numerusform>%n 件を記録しています…</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n rule(s) learned from the categories chosen in the rows.</source>
        <translation>
            <numerusform>行で選んだ分類から %n 件の規則を覚えました。</numerusform>
        </translation>
    </message>
    <message>
        <source>Ledgora - Category Rules</source>
        <translation>Ledgora - 分類の規則</translation>
    </message>
    <message>
        <source>A row whose details contain a rule&apos;s text, in any case, takes its category; the first rule that matches wins. A category named in the file&apos;s category column comes first.</source>
        <translation>内容に規則の文字列を含む行 (大文字と小文字は区別しません) にその分類を付けます。最初に一致した規則が使われます。ファイルの分類の列にある分類が優先されます。</translation>
    </message>
    <message>
        <source>Details contain</source>
        <translation>内容に含む文字列</translation>
    </message>
    <message>
        <source>Rules</source>
        <translation>規則</translation>
    </message>
    <message>
        <source>Rule columns</source>
        <translation>規則の列</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>追加(&amp;A)</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>削除(&amp;R)</translation>
    </message>
    <message>
        <source>Move &amp;Up</source>
        <translation>上へ(&amp;U)</translation>
    </message>
    <message>
        <source>Move &amp;Down</source>
        <translation>下へ(&amp;D)</translation>
    </message>
    <message>
        <source>Problem</source>
        <translation>問題</translation>
    </message>
    <message>
        <source>Rule %1 has no text: type what the details contain, or remove the rule.</source>
        <translation>規則 %1 に文字列がありません: 内容に含む文字列を入力するか、規則を削除してください。</translation>
    </message>
    <message>
        <source>Pa&amp;yment method:</source>
        <translation>支払方法(&amp;Y):</translation>
    </message>
    <message>
        <source>Fir&amp;st line is a header</source>
        <translation>1 行目は見出し(&amp;S)</translation>
    </message>
    <message>
        <source>E&amp;xpenses are positive amounts</source>
        <translation>支出を正の金額で記載(&amp;X)</translation>
    </message>
    <message>
        <source>O&amp;pen Other File...</source>
        <translation>別のファイルを開く(&amp;P)...</translation>
    </message>
</context>
<context>
    <name>InputWindow</name>
    <message>
        <source>&amp;Date:</source>
        <translation>日付(&amp;D):</translation>
    </message>
    <message>
        <source>&amp;Input</source>
        <translation>入力(&amp;I)</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>保存(&amp;S)</translation>
    </message>
    <message>
        <source>Add Row</source>
        <translation>行を追加</translation>
    </message>
    <message>
        <source>Amount</source>
        <translation>金額</translation>
    </message>
    <message>
        <source>Amount, row %1</source>
        <translation>金額、%1 行目</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>分類</translation>
    </message>
    <message>
        <source>Category, row %1</source>
        <translation>分類、%1 行目</translation>
    </message>
    <message>
        <source>Choose Categories</source>
        <translation>分類を選ぶ</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>日付</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>日</translation>
    </message>
    <message>
        <source>Day of the date</source>
        <translation>日付の日</translation>
    </message>
    <message>
        <source>Day, row %1</source>
        <translation>日、%1 行目</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>内容</translation>
    </message>
    <message>
        <source>Details, row %1</source>
        <translation>内容、%1 行目</translation>
    </message>
    <message>
        <source>Discard Rows</source>
        <translation>入力を破棄</translation>
    </message>
    <message>
        <source>Empty Rows to Next Day</source>
        <translation>空の行を翌日へ</translation>
    </message>
    <message>
        <source>Empty Rows to Previous Day</source>
        <translation>空の行を前日へ</translation>
    </message>
    <message>
        <source>Expense total:</source>
        <translation>支出合計:</translation>
    </message>
    <message>
        <source>Ledgora - New Records</source>
        <translation>Ledgora - 入力</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>月</translation>
    </message>
    <message>
        <source>Month of the date</source>
        <translation>日付の月</translation>
    </message>
    <message>
        <source>Month, row %1</source>
        <translation>月、%1 行目</translation>
    </message>
    <message>
        <source>Move the empty rows by one day</source>
        <translation>空の行の日付を 1 日ずらす</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Payway</source>
        <translation>支払方法</translation>
    </message>
    <message>
        <source>Payway, row %1</source>
        <translation>支払方法、%1 行目</translation>
    </message>
    <message>
        <source>Quit Without Saving</source>
        <translation>保存せずに終了</translation>
    </message>
    <message>
        <source>Rows without a category are not saved. Choose their categories, or save the other rows without them.</source>
        <translation>分類のない行は保存されません。分類を選ぶか、それらの行を除いて保存してください。</translation>
    </message>
    <message>
        <source>Save Rows</source>
        <translation>入力を保存</translation>
    </message>
    <message>
        <source>Save Rows and Show List</source>
        <translation>入力を保存して一覧を表示</translation>
    </message>
    <message>
        <source>Save Without Them</source>
        <translation>除いて保存</translation>
    </message>
    <message>
        <source>Save and Quit</source>
        <translation>保存して終了</translation>
    </message>
    <message>
        <source>Save and Show &amp;List</source>
        <translation>保存して一覧(&amp;L)</translation>
    </message>
    <message>
        <source>Save the new records before quitting?</source>
        <translation>終了する前に入力を保存しますか？</translation>
    </message>
    <message>
        <source>Some records could not be stored</source>
        <translation>保存できなかった記録があります</translation>
    </message>
    <message>
        <source>Some rows have no category</source>
        <translation>分類が選ばれていない行があります</translation>
    </message>
    <message>
        <source>The input window holds amounts that are not saved yet. Quitting without saving loses them.</source>
        <translation>入力ウインドウに保存していない金額があります。保存せずに終了すると失われます。</translation>
    </message>
    <message>
        <source>The records could not be written</source>
        <translation>記録をファイルに書き込めませんでした</translation>
    </message>
    <message>
        <source>Their rows stay in the window.</source>
        <translation>それらの行はウインドウに残してあります。</translation>
    </message>
    <message>
        <source>They are kept and saved again when Ledgora quits.</source>
        <translation>記録は残っており、Ledgora の終了時にもう一度保存します。</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>年</translation>
    </message>
    <message numerus="yes">
        <source>%n record(s) saved</source>
        <translation>
            <numerusform>%n 件の記録を保存しました</numerusform>
        </translation>
    </message>
    <message>
        <source>The month is missing.</source>
        <translation>月がありません。</translation>
    </message>
    <message>
        <source>The day is missing.</source>
        <translation>日がありません。</translation>
    </message>
    <message>
        <source>There is no month %1.</source>
        <translation>%1 月という月はありません。</translation>
    </message>
    <message>
        <source>Month %1 of %2 has no day %3.</source>
        <translation>%2 年 %1 月に %3 日はありません。</translation>
    </message>
    <message>
        <source>Row %1: %2</source>
        <translation>%1 行目: %2</translation>
    </message>
    <message>
        <source>Some rows cannot be saved as they are</source>
        <translation>このままでは保存できない行があります</translation>
    </message>
    <message>
        <source>Correct the marked fields, then save again. Nothing was saved.</source>
        <translation>印の付いた欄を直してから、もう一度保存してください。何も保存していません。</translation>
    </message>
    <message>
        <source>Day of the empty rows</source>
        <translation>空の行の日付</translation>
    </message>
    <message numerus="yes">
        <source>%n row(s) typed before Ledgora was ended are back.</source>
        <translation>
            <numerusform>Ledgora が終了する前に入力していた %n 行を戻しました。</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ListWindow</name>
    <message>
        <source>&amp;Delete</source>
        <translation>削除(&amp;D)</translation>
    </message>
    <message>
        <source>&amp;List</source>
        <translation>一覧(&amp;L)</translation>
    </message>
    <message>
        <source>&amp;Month:</source>
        <translation>月(&amp;M):</translation>
    </message>
    <message>
        <source>&amp;New Record...</source>
        <translation>新規記録(&amp;N)...</translation>
    </message>
    <message>
        <source>&amp;Payway:</source>
        <translation>支払方法(&amp;P):</translation>
    </message>
    <message>
        <source>&amp;Year:</source>
        <translation>年(&amp;Y):</translation>
    </message>
    <message>
        <source>1 to 12, or 0 for the whole year</source>
        <translation>1〜12、年全体は 0</translation>
    </message>
    <message>
        <source>All Categories</source>
        <translation>すべての分類</translation>
    </message>
    <message>
        <source>All Payways</source>
        <translation>すべての支払方法</translation>
    </message>
    <message>
        <source>Allow &amp;Changes</source>
        <translation>変更を許可(&amp;C)</translation>
    </message>
    <message>
        <source>Allow Changes</source>
        <translation>変更を許可</translation>
    </message>
    <message>
        <source>Amount</source>
        <translation>金額</translation>
    </message>
    <message>
        <source>Amount f&amp;rom:</source>
        <translation>金額の下限(&amp;R):</translation>
    </message>
    <message>
        <source>Amount t&amp;o:</source>
        <translation>金額の上限(&amp;O):</translation>
    </message>
    <message>
        <source>Balance of last month: %1</source>
        <translation>前月の収支: %1</translation>
    </message>
    <message>
        <source>Balance:</source>
        <translation>収支:</translation>
    </message>
    <message>
        <source>Cate&amp;gory:</source>
        <translation>分類(&amp;G):</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>分類</translation>
    </message>
    <message>
        <source>Change %1</source>
        <translation>%1の変更</translation>
    </message>
    <message>
        <source>Change Category</source>
        <translation>分類の変更</translation>
    </message>
    <message>
        <source>Change Payway</source>
        <translation>支払方法の変更</translation>
    </message>
    <message>
        <source>Check All</source>
        <translation>すべてにチェック</translation>
    </message>
    <message>
        <source>Clear Checks</source>
        <translation>チェックを外す</translation>
    </message>
    <message>
        <source>Clear the days</source>
        <translation>日の指定を消す</translation>
    </message>
    <message>
        <source>Clear the details</source>
        <translation>内容の語句を消す</translation>
    </message>
    <message>
        <source>Clear the highest amount</source>
        <translation>金額の上限を消す</translation>
    </message>
    <message>
        <source>Clear the lowest amount</source>
        <translation>金額の下限を消す</translation>
    </message>
    <message>
        <source>Columns</source>
        <translation>列</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>日</translation>
    </message>
    <message>
        <source>Day&amp;s:</source>
        <translation>日(&amp;S):</translation>
    </message>
    <message numerus="yes">
        <source>Delete %n Records</source>
        <translation>
            <numerusform>%n 件の記録の削除</numerusform>
        </translation>
    </message>
    <message>
        <source>Delete Record</source>
        <translation>記録の削除</translation>
    </message>
    <message>
        <source>Delete Selected Records</source>
        <translation>選択した記録を削除</translation>
    </message>
    <message>
        <source>Deta&amp;ils:</source>
        <translation>内容(&amp;I):</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>内容</translation>
    </message>
    <message>
        <source>Edit the records in the table and delete them</source>
        <translation>表の記録を編集・削除できるようにする</translation>
    </message>
    <message>
        <source>Expense:</source>
        <translation>支出:</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>抽出</translation>
    </message>
    <message>
        <source>Filtered balance:</source>
        <translation>抽出した収支:</translation>
    </message>
    <message>
        <source>Filtered expense:</source>
        <translation>抽出した支出:</translation>
    </message>
    <message>
        <source>Find in Details</source>
        <translation>内容を検索</translation>
    </message>
    <message>
        <source>Income:</source>
        <translation>収入:</translation>
    </message>
    <message>
        <source>Invert Checks</source>
        <translation>チェックを反転</translation>
    </message>
    <message>
        <source>Ledgora - List</source>
        <translation>Ledgora - 一覧</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>月</translation>
    </message>
    <message>
        <source>New Record in This Month...</source>
        <translation>この月に新規記録...</translation>
    </message>
    <message>
        <source>Next Month</source>
        <translation>次の月</translation>
    </message>
    <message>
        <source>No&amp;te for the month:</source>
        <translation>月のメモ(&amp;T):</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Payway</source>
        <translation>支払方法</translation>
    </message>
    <message>
        <source>Previous Month</source>
        <translation>前の月</translation>
    </message>
    <message>
        <source>Previous or next month</source>
        <translation>前の月・次の月</translation>
    </message>
    <message>
        <source>Print the List</source>
        <translation>一覧を印刷</translation>
    </message>
    <message>
        <source>Records</source>
        <translation>記録</translation>
    </message>
    <message>
        <source>Share of expense (%):</source>
        <translation>支出に占める割合 (%):</translation>
    </message>
    <message>
        <source>Show &amp;All Records</source>
        <translation>すべての記録を表示(&amp;A)</translation>
    </message>
    <message>
        <source>Show All Records</source>
        <translation>すべての記録を表示</translation>
    </message>
    <message>
        <source>The file of this month could not be read, so it is shown empty and left as it is: %1</source>
        <translation>この月のファイルを読めないため、空のまま表示し、ファイルには手を付けません: %1</translation>
    </message>
    <message>
        <source>The list could not be printed</source>
        <translation>一覧を印刷できませんでした</translation>
    </message>
    <message>
        <source>The printout could not be finished.</source>
        <translation>印刷を終えられませんでした。</translation>
    </message>
    <message>
        <source>The printout could not be started.</source>
        <translation>印刷を開始できませんでした。</translation>
    </message>
    <message>
        <source>There is nothing to print.</source>
        <translation>印刷するものがありません。</translation>
    </message>
    <message>
        <source>Totals</source>
        <translation>合計</translation>
    </message>
    <message>
        <source>Whole Year</source>
        <translation>年全体</translation>
    </message>
    <message>
        <source>Words of the details</source>
        <translation>内容の語句</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>年</translation>
    </message>
    <message>
        <source>e.g. 1-10 15</source>
        <translation>例: 1-10 15</translation>
    </message>
    <message>
        <source>The amount “%1” cannot be stored</source>
        <translation>金額「%1」は保存できません</translation>
    </message>
    <message>
        <source>The month file holds no number here; every total counts it as 0.</source>
        <translation>月のファイルのこの金額は数値ではありません。合計ではすべて 0 として数えます。</translation>
    </message>
    <message>
        <source>Column headings</source>
        <translation>列見出し</translation>
    </message>
    <message numerus="yes">
        <source>%n amount(s) of this list are no number in the month file and count as 0.</source>
        <translation>
            <numerusform>この一覧の %n 件の金額は月のファイルで数値ではなく、0 として数えます。</numerusform>
        </translation>
    </message>
    <message>
        <source>Make &amp;Recurring…</source>
        <translation>定期記録にする(&amp;R)…</translation>
    </message>
</context>
<context>
    <name>Menus</name>
    <message>
        <source>&amp;About Ledgora</source>
        <translation>Ledgora について(&amp;A)</translation>
    </message>
    <message>
        <source>&amp;Balance</source>
        <translation>収支(&amp;B)</translation>
    </message>
    <message>
        <source>&amp;Close Window</source>
        <translation>ウインドウを閉じる(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>コピー(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>削除(&amp;D)</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>編集(&amp;E)</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>ファイル(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>ヘルプ(&amp;H)</translation>
    </message>
    <message>
        <source>&amp;Input</source>
        <translation>入力(&amp;I)</translation>
    </message>
    <message>
        <source>&amp;List</source>
        <translation>一覧(&amp;L)</translation>
    </message>
    <message>
        <source>&amp;New Record</source>
        <translation>新規記録(&amp;N)</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>貼り付け(&amp;P)</translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation>印刷(&amp;P)...</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>終了(&amp;Q)</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>やり直す(&amp;R)</translation>
    </message>
    <message>
        <source>&amp;Redo %1</source>
        <translation>やり直す: %1(&amp;R)</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>取り消す(&amp;U)</translation>
    </message>
    <message>
        <source>&amp;Undo %1</source>
        <translation>取り消す: %1(&amp;U)</translation>
    </message>
    <message>
        <source>&amp;Window</source>
        <translation>ウインドウ(&amp;W)</translation>
    </message>
    <message>
        <source>C&amp;hart</source>
        <translation>グラフ(&amp;H)</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>切り取り(&amp;T)</translation>
    </message>
    <message>
        <source>Pre&amp;ferences...</source>
        <translation>環境設定(&amp;F)...</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>すべてを選択(&amp;A)</translation>
    </message>
    <message>
        <source>Restore from &amp;Backup...</source>
        <translation>バックアップから復元(&amp;B)...</translation>
    </message>
    <message>
        <source>Find in All &amp;Months...</source>
        <translation>すべての月を検索(&amp;M)...</translation>
    </message>
    <message>
        <source>Other &amp;Devices&apos; Changes...</source>
        <translation>他の端末の変更(&amp;D)...</translation>
    </message>
    <message>
        <source>&amp;Import Statement...</source>
        <translation>明細の取り込み(&amp;I)...</translation>
    </message>
    <message>
        <source>&amp;Export...</source>
        <translation>書き出し(&amp;E)...</translation>
    </message>
    <message numerus="yes">
        <source>Undo &amp;Import of %n Record(s)</source>
        <translation>
            <numerusform>%n 件の取り込みを取り消す(&amp;I)</numerusform>
        </translation>
    </message>
    <message>
        <source>Undo &amp;Import</source>
        <translation>取り込みを取り消す(&amp;I)</translation>
    </message>
</context>
<context>
    <name>PasswordPanels</name>
    <message>
        <source>&amp;Password:</source>
        <translation>パスワード(&amp;P):</translation>
    </message>
    <message>
        <source>Ledgora - Password</source>
        <translation>Ledgora - パスワード</translation>
    </message>
    <message>
        <source>The password is not right. Try again.</source>
        <translation>パスワードが違います。もう一度入力してください。</translation>
    </message>
    <message>
        <source>Set Password</source>
        <translation>パスワードの設定</translation>
    </message>
    <message>
        <source>Ledgora asks for this password when it starts. It guards the app, not the files: the month files in the data folder are not encrypted, and anyone who can open the folder can read them. Leave the new password empty to remove it.</source>
        <translation>Ledgora は起動時にこのパスワードを尋ねます。守るのはアプリであり、ファイルではありません。データフォルダの月のファイルは暗号化されておらず、フォルダを開ける人なら誰でも読めます。新しいパスワードを空にするとパスワードを解除します。</translation>
    </message>
    <message>
        <source>&amp;Current password:</source>
        <translation>現在のパスワード(&amp;C):</translation>
    </message>
    <message>
        <source>&amp;New password:</source>
        <translation>新しいパスワード(&amp;N):</translation>
    </message>
    <message>
        <source>New password &amp;again:</source>
        <translation>新しいパスワード（確認）(&amp;A):</translation>
    </message>
    <message>
        <source>The password could not be saved, so nothing changed: %1</source>
        <translation>パスワードを保存できなかったため、何も変わっていません: %1</translation>
    </message>
    <message>
        <source>The stored password cannot be read, so it cannot be changed here.</source>
        <translation>保存されているパスワードを読めないため、ここでは変更できません。</translation>
    </message>
    <message>
        <source>Old password is wrong</source>
        <translation>現在のパスワードが違います</translation>
    </message>
    <message>
        <source>New password is wrong</source>
        <translation>新しいパスワードが一致しません</translation>
    </message>
    <message>
        <source>Remove the password?</source>
        <translation>パスワードを解除しますか？</translation>
    </message>
    <message>
        <source>Ledgora will then start without asking for a password.</source>
        <translation>以後、Ledgora はパスワードを尋ねずに起動します。</translation>
    </message>
    <message>
        <source>Remove Password</source>
        <translation>パスワードを解除</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>The password could not be hashed, so nothing changed.</source>
        <translation>パスワードのハッシュを作れなかったため、何も変わっていません。</translation>
    </message>
</context>
<context>
    <name>PreferencesWindow</name>
    <message>
        <source>Ledgora - Preferences</source>
        <translation>Ledgora - 環境設定</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名前</translation>
    </message>
    <message>
        <source>Colour</source>
        <translation>色</translation>
    </message>
    <message>
        <source>Welcome to Ledgora. Your account book starts with these categories and payment methods: rename, add or remove them here, now or later from Edit ▸ Preferences.</source>
        <translation>Ledgora へようこそ。家計簿はこれらの分類と支払い方法で始まります。名前の変更・追加・削除はここで、いまでも後で「編集 ▸ 環境設定」からでもできます。</translation>
    </message>
    <message>
        <source>&amp;Categories</source>
        <translation>分類(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Payment Methods</source>
        <translation>支払い方法(&amp;P)</translation>
    </message>
    <message>
        <source>&amp;General</source>
        <translation>一般(&amp;G)</translation>
    </message>
    <message>
        <source>Categories</source>
        <translation>分類</translation>
    </message>
    <message>
        <source>Payment methods</source>
        <translation>支払い方法</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>追加(&amp;A)</translation>
    </message>
    <message>
        <source>Adds an entry (Insert)</source>
        <translation>項目を追加します (Insert)</translation>
    </message>
    <message>
        <source>&amp;Rename</source>
        <translation>名前を変更(&amp;R)</translation>
    </message>
    <message>
        <source>Renames the selected entry (F2)</source>
        <translation>選んだ項目の名前を変えます (F2)</translation>
    </message>
    <message>
        <source>&amp;Delete…</source>
        <translation>削除(&amp;D)…</translation>
    </message>
    <message>
        <source>Deletes the selected entry, its records moving to another one (Delete)</source>
        <translation>選んだ項目を削除し、その記録を別の項目に移します (Delete)</translation>
    </message>
    <message>
        <source>Move &amp;Up</source>
        <translation>上へ(&amp;U)</translation>
    </message>
    <message>
        <source>Moves the selected entries up (Alt+Up)</source>
        <translation>選んだ項目を上へ移します (Alt+↑)</translation>
    </message>
    <message>
        <source>Move Do&amp;wn</source>
        <translation>下へ(&amp;W)</translation>
    </message>
    <message>
        <source>Moves the selected entries down (Alt+Down)</source>
        <translation>選んだ項目を下へ移します (Alt+↓)</translation>
    </message>
    <message>
        <source>C&amp;olour…</source>
        <translation>色(&amp;O)…</translation>
    </message>
    <message>
        <source>Ch&amp;oose…</source>
        <translation>選択(&amp;O)…</translation>
    </message>
    <message>
        <source>Data &amp;folder:</source>
        <translation>データフォルダ(&amp;F):</translation>
    </message>
    <message>
        <source>&amp;Input</source>
        <translation>入力(&amp;I)</translation>
    </message>
    <message>
        <source>&amp;List</source>
        <translation>一覧(&amp;L)</translation>
    </message>
    <message>
        <source>C&amp;hart</source>
        <translation>グラフ(&amp;H)</translation>
    </message>
    <message>
        <source>&amp;Balance</source>
        <translation>収支(&amp;B)</translation>
    </message>
    <message>
        <source>Open at start:</source>
        <translation>起動時に開く:</translation>
    </message>
    <message>
        <source>&amp;Months end on day</source>
        <translation>月の締め日(&amp;M)</translation>
    </message>
    <message>
        <source>Closing day</source>
        <translation>締め日</translation>
    </message>
    <message>
        <source>Closing day:</source>
        <translation>締め日:</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Save and Show List</source>
        <translation>保存して一覧を表示</translation>
    </message>
    <message>
        <source>Nothing</source>
        <translation>何もしない</translation>
    </message>
    <message>
        <source>&amp;Return in the input window:</source>
        <translation>入力ウインドウの Return キー(&amp;R):</translation>
    </message>
    <message>
        <source>&amp;Set Password…</source>
        <translation>パスワードを設定(&amp;S)…</translation>
    </message>
    <message>
        <source>The password is asked for when Ledgora starts. It guards the app, not the files: anyone who can open the data folder can read them.</source>
        <translation>パスワードは Ledgora の起動時に尋ねられます。守るのはアプリであり、ファイルではありません。データフォルダを開ける人なら誰でもファイルを読めます。</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>パスワード:</translation>
    </message>
    <message>
        <source>Income</source>
        <translation>収入</translation>
    </message>
    <message>
        <source>A name cannot be empty.</source>
        <translation>名前は空にできません。</translation>
    </message>
    <message>
        <source>That name is already in the list: each entry needs a name of its own.</source>
        <translation>その名前はすでに一覧にあります。項目ごとに別の名前が必要です。</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>名称未設定</translation>
    </message>
    <message>
        <source>“%1” is the only category and cannot be deleted: its records need a category to move to.</source>
        <translation>「%1」は唯一の分類なので削除できません。その記録を移す先の分類が必要です。</translation>
    </message>
    <message>
        <source>“%1” is the only payment method and cannot be deleted: its records need one to move to.</source>
        <translation>「%1」は唯一の支払い方法なので削除できません。その記録を移す先が必要です。</translation>
    </message>
    <message>
        <source>Delete “%1”</source>
        <translation>「%1」を削除</translation>
    </message>
    <message>
        <source>Delete “%1”? Its records are moved to:</source>
        <translation>「%1」を削除しますか？ その記録の移し先:</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>Choose the Data Folder</source>
        <translation>データフォルダを選択</translation>
    </message>
    <message>
        <source>The data folder was not changed</source>
        <translation>データフォルダは変更されませんでした</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Renumbering the records of every month…</source>
        <translation>すべての月の記録を付け替えています…</translation>
    </message>
    <message>
        <source>The lists were not changed</source>
        <translation>一覧は変更されませんでした</translation>
    </message>
    <message>
        <source>The settings could not be saved</source>
        <translation>設定を保存できませんでした</translation>
    </message>
    <message>
        <source>The data folder has changed: the lists shown are those of the new folder.</source>
        <translation>データフォルダが変わりました。表示している一覧は新しいフォルダのものです。</translation>
    </message>
    <message>
        <source>&amp;Recurring</source>
        <translation>定期記録(&amp;R)</translation>
    </message>
</context>
<context>
    <name>RecordPreview</name>
    <message>
        <source>Date</source>
        <translation>日付</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>分類</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>内容</translation>
    </message>
    <message>
        <source>Amount</source>
        <translation>金額</translation>
    </message>
    <message>
        <source>Payment Method</source>
        <translation>支払方法</translation>
    </message>
</context>
<context>
    <name>Recurring</name>
    <message>
        <source>(no details)</source>
        <translation>(内容なし)</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2件)</translation>
    </message>
    <message>
        <source>, </source>
        <translation>、</translation>
    </message>
    <message>
        <source>Held, not filed: %1</source>
        <translation>保留中のため記入されていません: %1</translation>
    </message>
    <message>
        <source>Some recurring records were not filed</source>
        <translation>一部の定期記録は記入されませんでした</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message numerus="yes">
        <source>%n recurring record(s) filed</source>
        <translation>
            <numerusform>定期記録を %n 件記入しました</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n recurring record(s) filed: %1</source>
        <translation>
            <numerusform>定期記録を %n 件記入しました: %1</numerusform>
        </translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>取り消す</translation>
    </message>
    <message>
        <source>The recurring records could not all be taken out</source>
        <translation>定期記録をすべて取り消すことはできませんでした</translation>
    </message>
    <message>
        <source>(none: %1)</source>
        <translation>(なし: %1)</translation>
    </message>
    <message>
        <source>Monthly on day %1</source>
        <translation>毎月 %1 日</translation>
    </message>
    <message>
        <source>Every %1 months on day %2</source>
        <translation>%1 か月ごとの %2 日</translation>
    </message>
    <message>
        <source>Yearly on %1</source>
        <translation>毎年 %1</translation>
    </message>
    <message>
        <source>MMMM d</source>
        <comment>a yearly date</comment>
        <translation>M月d日</translation>
    </message>
    <message>
        <source>Monthly on the closing day</source>
        <translation>毎月の締め日</translation>
    </message>
    <message>
        <source>Every %1 months on the closing day</source>
        <translation>%1 か月ごとの締め日</translation>
    </message>
    <message>
        <source>Recurring Record</source>
        <translation>定期記録</translation>
    </message>
    <message>
        <source>&amp;Details:</source>
        <translation>内容(&amp;D):</translation>
    </message>
    <message>
        <source>&amp;Amount:</source>
        <translation>金額(&amp;A):</translation>
    </message>
    <message>
        <source>&amp;Category:</source>
        <translation>分類(&amp;C):</translation>
    </message>
    <message>
        <source>&amp;Payment method:</source>
        <translation>支払い方法(&amp;P):</translation>
    </message>
    <message>
        <source>Every month on a day</source>
        <translation>毎月の決まった日</translation>
    </message>
    <message>
        <source>Every year on a date</source>
        <translation>毎年の決まった日付</translation>
    </message>
    <message>
        <source>On the closing day</source>
        <translation>締め日</translation>
    </message>
    <message>
        <source>&amp;Repeats:</source>
        <translation>繰り返し(&amp;R):</translation>
    </message>
    <message>
        <source> month(s)</source>
        <translation> か月</translation>
    </message>
    <message>
        <source>&amp;Every:</source>
        <translation>間隔(&amp;E):</translation>
    </message>
    <message>
        <source>&amp;Month:</source>
        <translation>月(&amp;M):</translation>
    </message>
    <message>
        <source>A month without this day files on its last day.</source>
        <translation>この日がない月は、その月の末日に記入します。</translation>
    </message>
    <message>
        <source>&amp;From:</source>
        <translation>開始日(&amp;F):</translation>
    </message>
    <message>
        <source>&amp;Until:</source>
        <translation>終了日(&amp;U):</translation>
    </message>
    <message>
        <source>&amp;Times:</source>
        <translation>回数(&amp;T):</translation>
    </message>
    <message>
        <source>The amount is refused: %1</source>
        <translation>この金額は使えません: %1</translation>
    </message>
    <message>
        <source>%1 has no day %2.</source>
        <translation>%1 には %2 日がありません。</translation>
    </message>
    <message>
        <source>The last date is before the first.</source>
        <translation>終了日が開始日より前です。</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>内容</translation>
    </message>
    <message>
        <source>Repeats</source>
        <translation>繰り返し</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>次回</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>分類</translation>
    </message>
    <message>
        <source>Amount</source>
        <translation>金額</translation>
    </message>
    <message>
        <source>Payment Method</source>
        <translation>支払い方法</translation>
    </message>
    <message>
        <source>State</source>
        <translation>状態</translation>
    </message>
    <message>
        <source>&amp;Add…</source>
        <translation>追加(&amp;A)…</translation>
    </message>
    <message>
        <source>&amp;Edit…</source>
        <translation>編集(&amp;E)…</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>削除(&amp;D)</translation>
    </message>
    <message>
        <source>&amp;Pause</source>
        <translation>一時停止(&amp;P)</translation>
    </message>
    <message>
        <source>&amp;File Now</source>
        <translation>今すぐ記入(&amp;F)</translation>
    </message>
    <message>
        <source>Files every record due up to today</source>
        <translation>今日までに期日の来た記録をすべて記入します</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>一時停止中</translation>
    </message>
    <message>
        <source>Ended</source>
        <translation>終了</translation>
    </message>
    <message>
        <source>Held: category %1 no longer exists</source>
        <translation>保留: 分類 %1 はもうありません</translation>
    </message>
    <message>
        <source>Held: payment method %1 no longer exists</source>
        <translation>保留: 支払い方法 %1 はもうありません</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>有効</translation>
    </message>
    <message>
        <source>Last filed: %1</source>
        <translation>前回の記入: %1</translation>
    </message>
    <message>
        <source>never</source>
        <translation>まだありません</translation>
    </message>
    <message>
        <source>&amp;Resume</source>
        <translation>再開(&amp;R)</translation>
    </message>
    <message>
        <source>The recurring records could not be stored</source>
        <translation>定期記録を保存できませんでした</translation>
    </message>
    <message>
        <source>%1 (month end)</source>
        <translation>%1 (月末)</translation>
    </message>
    <message>
        <source>This month has no day %1: the record is filed on its last day.</source>
        <translation>この月には %1 日がないため、末日に記入します。</translation>
    </message>
    <message>
        <source>Da&amp;y:</source>
        <translation>日(&amp;Y):</translation>
    </message>
</context>
<context>
    <name>RestoreWindow</name>
    <message>
        <source>cannot be read</source>
        <translation>読み込めません</translation>
    </message>
    <message numerus="yes">
        <source>%n record(s)</source>
        <translation>
            <numerusform>%n 件</numerusform>
        </translation>
    </message>
    <message>
        <source>before the categories were renumbered</source>
        <translation>分類の番号変更の前</translation>
    </message>
    <message>
        <source>before the payment methods were renumbered</source>
        <translation>支払方法の番号変更の前</translation>
    </message>
    <message>
        <source>before the lists were changed</source>
        <translation>リストの変更の前</translation>
    </message>
    <message>
        <source>before every month was written again</source>
        <translation>全月の書き直しの前</translation>
    </message>
    <message>
        <source>before a restore</source>
        <translation>復元の前</translation>
    </message>
    <message>
        <source>Ledgora - Restore from Backup</source>
        <translation>Ledgora - バックアップから復元</translation>
    </message>
    <message>
        <source>Previous month</source>
        <translation>前の月</translation>
    </message>
    <message>
        <source>Previous month (Ctrl+PgUp)</source>
        <translation>前の月 (Ctrl+PgUp)</translation>
    </message>
    <message>
        <source>Next month</source>
        <translation>次の月</translation>
    </message>
    <message>
        <source>Next month (Ctrl+PgDown)</source>
        <translation>次の月 (Ctrl+PgDown)</translation>
    </message>
    <message>
        <source>&amp;Kept versions and snapshots:</source>
        <translation>保存された版とスナップショット(&amp;K):</translation>
    </message>
    <message>
        <source>Kept</source>
        <translation>保存分</translation>
    </message>
    <message>
        <source>Saved</source>
        <translation>保存日時</translation>
    </message>
    <message>
        <source>Records of the month</source>
        <translation>この月の記録</translation>
    </message>
    <message>
        <source>Records of the chosen version</source>
        <translation>選んだ版の記録</translation>
    </message>
    <message>
        <source>A restore first keeps what it replaces: the month as it is now becomes its newest version, and the whole folder a snapshot before a snapshot is restored. So a restore is undone by restoring what it kept.</source>
        <translation>復元は、置き換えるものを先に保存します。今の月はその月の最新の版になり、スナップショットを復元するときはフォルダ全体がスナップショットになります。復元は、保存されたものを復元すれば元に戻せます。</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>&amp;Restore...</source>
        <translation>復元(&amp;R)...</translation>
    </message>
    <message>
        <source>MMMM yyyy</source>
        <comment>the format of a month&apos;s title, as QDate takes it</comment>
        <translation>yyyy年M月</translation>
    </message>
    <message>
        <source>Versions of %1</source>
        <translation>%1の版</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>版 %1</translation>
    </message>
    <message>
        <source>No kept versions of this month</source>
        <translation>この月の保存された版はありません</translation>
    </message>
    <message>
        <source>Snapshots of the whole folder</source>
        <translation>フォルダ全体のスナップショット</translation>
    </message>
    <message>
        <source>Snapshot %1, %2</source>
        <translation>スナップショット %1、%2</translation>
    </message>
    <message>
        <source>not in it</source>
        <translation>含まれていません</translation>
    </message>
    <message>
        <source>No snapshots</source>
        <translation>スナップショットはありません</translation>
    </message>
    <message>
        <source>Choose a kept version or a snapshot to see its records.</source>
        <translation>保存された版かスナップショットを選ぶと、その記録が表示されます。</translation>
    </message>
    <message>
        <source>Version %1 of %2, saved %3:</source>
        <translation>%2の版 %1(%3 に保存):</translation>
    </message>
    <message numerus="yes">
        <source>Snapshot %1, saved %2: restoring it puts back %n month file(s) and the lists of names. %3 as it holds it:</source>
        <translation>
            <numerusform>スナップショット %1(%2 に保存):復元すると %n 個の月のファイルと名前のリストが戻ります。その中の%3:</numerusform>
        </translation>
    </message>
    <message>
        <source>it holds no file of this month, which a restore of it leaves as it is.</source>
        <translation>この月のファイルは含まれていないので、復元してもこの月はそのままです。</translation>
    </message>
    <message>
        <source>Restore version %1 of %2?</source>
        <translation>%2の版 %1 を復元しますか?</translation>
    </message>
    <message>
        <source>The month as it is now is kept as its newest version first, so you can restore it again.</source>
        <translation>今の月は先に最新の版として保存されるので、あとで復元し直せます。</translation>
    </message>
    <message>
        <source>Restore snapshot %1?</source>
        <translation>スナップショット %1 を復元しますか?</translation>
    </message>
    <message>
        <source>Every month file and the lists of names it holds are put back; months it does not hold stay as they are. The folder as it is now is kept as a snapshot first, so you can restore it again.</source>
        <translation>含まれているすべての月のファイルと名前のリストが戻ります。含まれていない月はそのままです。今のフォルダは先にスナップショットとして保存されるので、あとで復元し直せます。</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>復元</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Version %1 of %2 is restored; the month it replaced is now its newest version.</source>
        <translation>%2の版 %1 を復元しました。置き換えられた月は最新の版として保存されています。</translation>
    </message>
    <message>
        <source>Snapshot %1 is restored; the folder it replaced is snapshot %2.</source>
        <translation>スナップショット %1 を復元しました。置き換えられたフォルダはスナップショット %2 です。</translation>
    </message>
    <message>
        <source>The backup could not be restored</source>
        <translation>バックアップを復元できませんでした</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>SearchWindow</name>
    <message>
        <source>Ledgora - Find in All Months</source>
        <translation>Ledgora - すべての月を検索</translation>
    </message>
    <message>
        <source>words of the details, in any case</source>
        <translation>内容の語(大文字と小文字を区別しません)</translation>
    </message>
    <message>
        <source>&amp;Details:</source>
        <translation>内容(&amp;D):</translation>
    </message>
    <message>
        <source>Smallest amount</source>
        <translation>最小の金額</translation>
    </message>
    <message>
        <source>Largest amount</source>
        <translation>最大の金額</translation>
    </message>
    <message>
        <source>to</source>
        <translation>〜</translation>
    </message>
    <message>
        <source>&amp;Amount from:</source>
        <translation>金額(&amp;A):</translation>
    </message>
    <message>
        <source>&amp;Category:</source>
        <translation>分類(&amp;C):</translation>
    </message>
    <message>
        <source>&amp;Payment method:</source>
        <translation>支払方法(&amp;P):</translation>
    </message>
    <message>
        <source>&amp;From</source>
        <translation>期間(&amp;F)</translation>
    </message>
    <message>
        <source>First day</source>
        <translation>最初の日</translation>
    </message>
    <message>
        <source>Last day</source>
        <translation>最後の日</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>検索</translation>
    </message>
    <message>
        <source>Days:</source>
        <translation>日付:</translation>
    </message>
    <message>
        <source>Year/Month</source>
        <translation>年/月</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>日</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>分類</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>内容</translation>
    </message>
    <message>
        <source>Amount</source>
        <translation>金額</translation>
    </message>
    <message>
        <source>Payment Method</source>
        <translation>支払方法</translation>
    </message>
    <message>
        <source>Records found</source>
        <translation>見つかったレコード</translation>
    </message>
    <message>
        <source>Any</source>
        <translation>すべて</translation>
    </message>
    <message>
        <source>The amount &quot;%1&quot; is no number.</source>
        <translation>金額「%1」は数ではありません。</translation>
    </message>
    <message numerus="yes">
        <source>%n record(s) found: expense %1, income %2</source>
        <translation>
            <numerusform>%n 件見つかりました: 支出 %1、収入 %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>(%n month(s) could not be read and were not searched)</source>
        <translation>
            <numerusform>(%n か月は読めないため検索していません)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SyncWindow</name>
    <message>
        <source>Changes made to this month on another device wait to be merged.</source>
        <translation>この月には、他の端末での変更がマージを待っています。</translation>
    </message>
    <message>
        <source>MMMM yyyy</source>
        <comment>the format of a month&apos;s title, as QDate takes it</comment>
        <translation>yyyy年M月</translation>
    </message>
    <message>
        <source>Lists of names</source>
        <translation>名前の一覧</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>Added here</source>
        <translation>この端末で追加</translation>
    </message>
    <message>
        <source>Added on the other device</source>
        <translation>他の端末で追加</translation>
    </message>
    <message>
        <source>Deleted here</source>
        <translation>この端末で削除</translation>
    </message>
    <message>
        <source>Deleted on the other device</source>
        <translation>他の端末で削除</translation>
    </message>
    <message>
        <source>Changed here</source>
        <translation>この端末で変更</translation>
    </message>
    <message>
        <source>Changed on the other device</source>
        <translation>他の端末で変更</translation>
    </message>
    <message>
        <source>Changed on both: both kept</source>
        <translation>両方で変更: 両方を残す</translation>
    </message>
    <message>
        <source>Only here: to review</source>
        <translation>この端末のみ: 要確認</translation>
    </message>
    <message>
        <source>Only on the other device: to review</source>
        <translation>他の端末のみ: 要確認</translation>
    </message>
    <message>
        <source>%1  %2  %3  %4  %5</source>
        <translation>%1  %2  %3  %4  %5</translation>
    </message>
    <message>
        <source>Ledgora - Other Devices&apos; Changes</source>
        <translation>Ledgora - 他の端末の変更</translation>
    </message>
    <message>
        <source>Another device changed these months before the sync engine could pass the changes on, so it kept its version beside the file. Merge takes every record either device added, each change made on one device, and each deletion made on one device only; a record changed on both is kept in both versions.</source>
        <translation>同期ソフトが変更を伝える前に他の端末でもこれらの月が変更されたため、その端末の版がファイルの隣に残されています。マージは、どちらかの端末で追加された記録、一方の端末での変更、一方の端末だけでの削除をすべて取り込みます。両方で変更された記録は両方の版を残します。</translation>
    </message>
    <message>
        <source>&amp;Waiting:</source>
        <translation>待機中(&amp;W):</translation>
    </message>
    <message>
        <source>&amp;Changes:</source>
        <translation>変更(&amp;C):</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>変更</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>記録</translation>
    </message>
    <message>
        <source>The month as the merge leaves it</source>
        <translation>マージ後の月</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>&amp;Merge</source>
        <translation>マージ(&amp;M)</translation>
    </message>
    <message>
        <source>No other device&apos;s changes wait.</source>
        <translation>他の端末の変更は待っていません。</translation>
    </message>
    <message>
        <source>This copy cannot be merged, and is kept as it is: %1</source>
        <translation>このコピーはマージできないため、そのまま残します: %1</translation>
    </message>
    <message>
        <source>(deleted)</source>
        <translation>(削除)</translation>
    </message>
    <message>
        <source>Entries added on one device</source>
        <translation>一方の端末で項目を追加</translation>
    </message>
    <message>
        <source>Changed on both devices</source>
        <translation>両方の端末で変更</translation>
    </message>
    <message>
        <source>%1: %2 here, %3 on the other device</source>
        <translation>%1: この端末で %2、他の端末で %3</translation>
    </message>
    <message>
        <source>Merge adds the other device&apos;s new entries.</source>
        <translation>マージすると、他の端末の新しい項目が加わります。</translation>
    </message>
    <message>
        <source>The lists were changed on both devices: make them the same in the preferences on one device, then merge again.</source>
        <translation>一覧が両方の端末で変更されています。一方の端末の環境設定で同じにしてから、もう一度マージしてください。</translation>
    </message>
    <message>
        <source>%1 → %2</source>
        <translation>%1 → %2</translation>
    </message>
    <message>
        <source>%1 → %2 | %3</source>
        <translation>%1 → %2 | %3</translation>
    </message>
    <message numerus="yes">
        <source>After the merge, %n record(s):</source>
        <translation>
            <numerusform>マージ後は %n 件:</numerusform>
        </translation>
    </message>
    <message>
        <source>no version both devices shared was found, so every record only one of them has is kept, to review.</source>
        <translation>両方の端末が共有していた版が見つからないため、一方にしかない記録はすべて残し、要確認とします。</translation>
    </message>
    <message>
        <source>Both notes are kept.</source>
        <translation>メモは両方残します。</translation>
    </message>
    <message>
        <source>%1 is merged. The copy is kept in the backups; Restore from Backup undoes the merge.</source>
        <translation>%1 をマージしました。コピーはバックアップに残しています。「バックアップから復元」でマージを取り消せます。</translation>
    </message>
    <message>
        <source>Re&amp;view...</source>
        <translation>確認(&amp;V)...</translation>
    </message>
</context>
</TS>
