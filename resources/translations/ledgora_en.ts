<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="en">
<context>
    <name>Amounts</name>
    <message>
        <source>No amount.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This is not a number.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An operator is out of place or missing.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The brackets do not match.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is nothing between the brackets.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is white space inside the amount.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The result is no finite number (a division by zero?).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The amount is beyond 16,777,216, the largest a month file holds to the unit.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Application</name>
    <message>
        <source>&lt;h3&gt;Ledgora %1&lt;/h3&gt;&lt;p&gt;A household account book: record everyday income and expenses, month by month.&lt;/p&gt;&lt;p&gt;Data folder: %2&lt;/p&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A household account book.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About Ledgora</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep Running</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ledgora cannot open the account book</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ledgora cannot start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ledgora found a problem</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Month files to show.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quit and Lose Changes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quitting now loses these changes. Free some space or fix the folder, then try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Some changes could not be saved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The settings cannot be read:
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Try Again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Work on the account book in &lt;folder&gt; for this run.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no home folder: HOME is not set. Set it to your home folder and start Ledgora again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no home folder: HOME is empty. Set it to your home folder and start Ledgora again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The home folder &quot;%1&quot; (HOME) is not an absolute path. Set HOME to your home folder and start Ledgora again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--data-folder names no folder (an empty folder name).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ledgora</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The data folder &quot;%1&quot; in the settings is not an absolute path, so it is not used: Ledgora works on the default data folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open the account book in “%1”?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The month file belongs to another data folder. Ledgora can use that folder as its data folder from now on; the account book in use is saved first and stays where it is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open That Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show the windows in dark colours, for a desktop that does not tell its own.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BalanceWindow</name>
    <message>
        <source>%1. %2</source>
        <comment>a month box&apos;s title: year, month</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Balances of the months</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot be read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2</source>
        <comment>a month and its balance</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ledgora - Balance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expense</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Income</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Balance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file of this month cannot be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n amount(s) of this month are no number in the month file and count as 0.</source>
        <translation>
            <numerusform>%n amount of this month is no number in the month file and counts as 0.</numerusform>
            <numerusform>%n amounts of this month are no number in the month file and count as 0.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ChartWindow</name>
    <message>
        <source>Show in the chart (Ctrl+click: every category)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click to change the colour of %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %</source>
        <comment>a share in percent</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shown in the chart</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Colour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Amount</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Share</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print the Chart</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The chart could not be printed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The printer cannot be written to.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The page could not be finished.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PNG image (*.png)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SVG drawing (*.svg)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chart %1-%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export the Chart</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The chart could not be exported</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no chart to export.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ledgora chart</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file cannot be written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export C&amp;hart...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Colour of %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The colour could not be kept</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ledgora - Chart</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Year:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Month:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 to 12</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Previous or next month</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C&amp;hart:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pie: the month</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bars: the last months</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lines: the year</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Categories</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pie chart of the month</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bar chart of the last months</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line chart of the year</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Chart</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Pie Chart</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Bar Chart</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Line Chart</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;More Bars</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Fewer Bars</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check &amp;All Categories</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Uncheck All Categories</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change &amp;Colour...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Open in the List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The records of the selected category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>P&amp;revious Month</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Next Month</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Category %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, %2</source>
        <comment>tool tip: a category, a month</comment>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n categories with a negative total are not shown</source>
        <translation>
            <numerusform>%n category with a negative total is not shown</numerusform>
            <numerusform>%n categories with a negative total are not shown</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n amounts of categories that are no longer in the list are not shown</source>
        <translation>
            <numerusform>%n amount of a category that is no longer in the list is not shown</numerusform>
            <numerusform>%n amounts of categories that are no longer in the list are not shown</numerusform>
        </translation>
    </message>
    <message>
        <source>%1/%2</source>
        <comment>a month in the bar chart: year, month</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1</source>
        <comment>a month in the line chart</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ExportDialog</name>
    <message>
        <source>Ledgora - Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The &amp;month shown (%1/%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The &amp;month shown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The &amp;year %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A &amp;range of months:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>First month</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last month</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>The list window&apos;s &amp;filtered records (%n)</source>
        <translation>
            <numerusform>The list window&apos;s &amp;filtered records (%n)</numerusform>
            <numerusform>The list window&apos;s &amp;filtered records (%n)</numerusform>
        </translation>
    </message>
    <message>
        <source>to</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CSV (UTF-8)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Accounting journal (ledger, hledger)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F&amp;ormat:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Export...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CSV files (*.csv);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Journals (*.journal *.ledger *.txt);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing was exported: %1 cannot be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is in the data folder; choose another folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 cannot be written: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n record(s) exported to %1.</source>
        <translation>
            <numerusform>%n record exported to %1.</numerusform>
            <numerusform>%n records exported to %1.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ImportWindow</name>
    <message>
        <source>Ledgora - Import Statement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>year/month/day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>day/month/year</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>month/day/year</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Decimal &amp;comma</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Category of the &amp;others:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Amount</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Records to import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lines that cannot be read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import Statement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Statements (*.csv *.txt *.ofx *.qfx);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(choose)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (read as %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Needs a category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Income</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line %1 cannot be read: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>&amp;Import %n Record(s)</source>
        <translation>
            <numerusform>&amp;Import %n Record</numerusform>
            <numerusform>&amp;Import %n Records</numerusform>
        </translation>
    </message>
    <message>
        <source>The lines listed below cannot be read and are not imported.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Undo Import</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n record(s) imported. Undo Import takes them back (snapshot %1).</source>
        <translation>
            <numerusform>%n record imported. Undo Import takes it back (snapshot %1).</numerusform>
            <numerusform>%n records imported. Undo Import takes them back (snapshot %1).</numerusform>
        </translation>
    </message>
    <message>
        <source>Undo the import?</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>The book goes back to how it was before the %n record(s) were imported (snapshot %1): changes made since then are undone too. File ▸ Restore from Backup… keeps what this replaces.</source>
        <translation>
            <numerusform>The book goes back to how it was before the %n record was imported (snapshot %1): changes made since then are undone too. File ▸ Restore from Backup… keeps what this replaces.</numerusform>
            <numerusform>The book goes back to how it was before the %n records were imported (snapshot %1): changes made since then are undone too. File ▸ Restore from Backup… keeps what this replaces.</numerusform>
        </translation>
    </message>
    <message>
        <source>Undo Import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The import is undone: snapshot %1 is restored, and what it replaced is snapshot %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n row(s) need a category: choose one in the row or the category of the others, or uncheck them.</source>
        <translation>
            <numerusform>%n row needs a category: choose one in the row or the category of the others, or uncheck it.</numerusform>
            <numerusform>%n rows need a category: choose one in the row or the category of the others, or uncheck them.</numerusform>
        </translation>
    </message>
    <message>
        <source>a quotation mark out of place</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a quoted field is not closed before the end of the file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no date or amount column is chosen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it has %1 fields, %2 are needed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a date (year/month/day)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a date (day/month/year)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a date (month/day/year)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no amount</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not an amount</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not an amount written with &quot;%2&quot; as decimal point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot;: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>neither the debit nor the credit column holds an amount</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the amount is zero</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it has no date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it has no amount</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its date is outside 1970 to 2100</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>transaction %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Columns</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>D&amp;ate:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>De&amp;tails:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A&amp;mount:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>De&amp;bit:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C&amp;redit:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cate&amp;gory:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date column</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Details column</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Amount column</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Debit column</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Credit column</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Category column</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Payment method column</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Used when no amount column is chosen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A category by its name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A payment method by its name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(none)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Column %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Column %1 (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Income: a positive amount or a credit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chosen here; importing makes it a rule for these details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>From the file&apos;s category column</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>From a rule (Rules…)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>From records with the same details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The category of the others</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Double click, F2 or type to choose</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Date order:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Thousa&amp;nds:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1,000 (comma)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1.000 (point)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The thousands separator; spaces and apostrophes between digits are always passed over</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record columns</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ru&amp;les...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The rules that give rows their category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reading %1 was cancelled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reading %1…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reading the statement again was cancelled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Filing %n record(s)…</source>
        <translation>
            <numerusform>Filing %n record…</numerusform>
            <numerusform>Filing %n records…</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n rule(s) learned from the categories chosen in the rows.</source>
        <translation>
            <numerusform>%n rule learned from the categories chosen in the rows.</numerusform>
            <numerusform>%n rules learned from the categories chosen in the rows.</numerusform>
        </translation>
    </message>
    <message>
        <source>Ledgora - Category Rules</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A row whose details contain a rule&apos;s text, in any case, takes its category; the first rule that matches wins. A category named in the file&apos;s category column comes first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Details contain</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rules</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rule columns</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move &amp;Up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move &amp;Down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Problem</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rule %1 has no text: type what the details contain, or remove the rule.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pa&amp;yment method:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fir&amp;st line is a header</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&amp;xpenses are positive amounts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>O&amp;pen Other File...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>InputWindow</name>
    <message>
        <source>&amp;Date:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Input</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Row</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Amount</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Amount, row %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Category, row %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose Categories</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Day of the date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Day, row %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Details, row %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Discard Rows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Empty Rows to Next Day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Empty Rows to Previous Day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expense total:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ledgora - New Records</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Month</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Month of the date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Month, row %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move the empty rows by one day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Payway</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Payway, row %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quit Without Saving</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rows without a category are not saved. Choose their categories, or save the other rows without them.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Rows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Rows and Show List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Without Them</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save and Quit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save and Show &amp;List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save the new records before quitting?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Some records could not be stored</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Some rows have no category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The input window holds amounts that are not saved yet. Quitting without saving loses them.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The records could not be written</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Their rows stay in the window.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>They are kept and saved again when Ledgora quits.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Year</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n record(s) saved</source>
        <translation>
            <numerusform>%n record saved</numerusform>
            <numerusform>%n records saved</numerusform>
        </translation>
    </message>
    <message>
        <source>The month is missing.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The day is missing.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no month %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Month %1 of %2 has no day %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Row %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Some rows cannot be saved as they are</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Correct the marked fields, then save again. Nothing was saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Day of the empty rows</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n row(s) typed before Ledgora was ended are back.</source>
        <translation>
            <numerusform>%n row typed before Ledgora was ended is back.</numerusform>
            <numerusform>%n rows typed before Ledgora was ended are back.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ListWindow</name>
    <message>
        <source>&amp;Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Month:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;New Record...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Payway:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Year:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 to 12, or 0 for the whole year</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Categories</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Payways</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Allow &amp;Changes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Allow Changes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Amount</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Amount f&amp;rom:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Amount t&amp;o:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Balance of last month: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Balance:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cate&amp;gory:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change Category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change Payway</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear Checks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear the days</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear the details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear the highest amount</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear the lowest amount</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Columns</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Day&amp;s:</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Delete %n Records</source>
        <translation>
            <numerusform>Delete %n Record</numerusform>
            <numerusform>Delete %n Records</numerusform>
        </translation>
    </message>
    <message>
        <source>Delete Record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Selected Records</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deta&amp;ils:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit the records in the table and delete them</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expense:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filtered balance:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filtered expense:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find in Details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Income:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invert Checks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ledgora - List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Month</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Record in This Month...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next Month</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No&amp;te for the month:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Payway</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Previous Month</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Previous or next month</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print the List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Records</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Share of expense (%):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show &amp;All Records</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show All Records</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file of this month could not be read, so it is shown empty and left as it is: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The list could not be printed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The printout could not be finished.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The printout could not be started.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is nothing to print.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Totals</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Whole Year</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Words of the details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Year</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>e.g. 1-10 15</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The amount “%1” cannot be stored</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The month file holds no number here; every total counts it as 0.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Column headings</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n amount(s) of this list are no number in the month file and count as 0.</source>
        <translation>
            <numerusform>%n amount of this list is no number in the month file and counts as 0.</numerusform>
            <numerusform>%n amounts of this list are no number in the month file and count as 0.</numerusform>
        </translation>
    </message>
    <message>
        <source>Make &amp;Recurring…</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Menus</name>
    <message>
        <source>&amp;About Ledgora</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Balance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Close Window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Input</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;New Record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Redo %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Undo %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C&amp;hart</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pre&amp;ferences...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore from &amp;Backup...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find in All &amp;Months...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Other &amp;Devices&apos; Changes...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Import Statement...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Export...</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Undo &amp;Import of %n Record(s)</source>
        <translation>
            <numerusform>Undo &amp;Import of %n Record</numerusform>
            <numerusform>Undo &amp;Import of %n Records</numerusform>
        </translation>
    </message>
    <message>
        <source>Undo &amp;Import</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PasswordPanels</name>
    <message>
        <source>&amp;Password:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ledgora - Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The password is not right. Try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ledgora asks for this password when it starts. It guards the app, not the files: the month files in the data folder are not encrypted, and anyone who can open the folder can read them. Leave the new password empty to remove it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Current password:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;New password:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New password &amp;again:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The password could not be saved, so nothing changed: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The stored password cannot be read, so it cannot be changed here.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Old password is wrong</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New password is wrong</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove the password?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ledgora will then start without asking for a password.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The password could not be hashed, so nothing changed.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PreferencesWindow</name>
    <message>
        <source>Ledgora - Preferences</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Colour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Welcome to Ledgora. Your account book starts with these categories and payment methods: rename, add or remove them here, now or later from Edit ▸ Preferences.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Categories</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Payment Methods</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;General</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Categories</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Payment methods</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Adds an entry (Insert)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Rename</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Renames the selected entry (F2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Delete…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deletes the selected entry, its records moving to another one (Delete)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move &amp;Up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Moves the selected entries up (Alt+Up)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move Do&amp;wn</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Moves the selected entries down (Alt+Down)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C&amp;olour…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ch&amp;oose…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data &amp;folder:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Input</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C&amp;hart</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Balance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open at start:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Months end on day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Closing day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Closing day:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save and Show List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Return in the input window:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Set Password…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The password is asked for when Ledgora starts. It guards the app, not the files: anyone who can open the data folder can read them.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Income</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A name cannot be empty.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>That name is already in the list: each entry needs a name of its own.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>“%1” is the only category and cannot be deleted: its records need a category to move to.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>“%1” is the only payment method and cannot be deleted: its records need one to move to.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete “%1”</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete “%1”? Its records are moved to:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose the Data Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The data folder was not changed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Renumbering the records of every month…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The lists were not changed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The settings could not be saved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The data folder has changed: the lists shown are those of the new folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Recurring</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RecordPreview</name>
    <message>
        <source>Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Amount</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Payment Method</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Recurring</name>
    <message>
        <source>(no details)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Held, not filed: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Some recurring records were not filed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n recurring record(s) filed</source>
        <translation>
            <numerusform>%n recurring record filed</numerusform>
            <numerusform>%n recurring records filed</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n recurring record(s) filed: %1</source>
        <translation>
            <numerusform>%n recurring record filed: %1</numerusform>
            <numerusform>%n recurring records filed: %1</numerusform>
        </translation>
    </message>
    <message>
        <source>Undo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The recurring records could not all be taken out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(none: %1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Monthly on day %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Every %1 months on day %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yearly on %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MMMM d</source>
        <comment>a yearly date</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Monthly on the closing day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Every %1 months on the closing day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recurring Record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Details:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Amount:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Category:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Payment method:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Every month on a day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Every year on a date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>On the closing day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Repeats:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> month(s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Every:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Month:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A month without this day files on its last day.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;From:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Until:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Times:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The amount is refused: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 has no day %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The last date is before the first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Repeats</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Amount</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Payment Method</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>State</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Add…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Edit…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Pause</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;File Now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Files every record due up to today</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paused</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ended</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Held: category %1 no longer exists</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Held: payment method %1 no longer exists</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Active</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last filed: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>never</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Resume</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The recurring records could not be stored</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (month end)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This month has no day %1: the record is filed on its last day.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Da&amp;y:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RestoreWindow</name>
    <message>
        <source>cannot be read</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n record(s)</source>
        <translation>
            <numerusform>%n record</numerusform>
            <numerusform>%n records</numerusform>
        </translation>
    </message>
    <message>
        <source>before the categories were renumbered</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>before the payment methods were renumbered</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>before the lists were changed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>before every month was written again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>before a restore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ledgora - Restore from Backup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Previous month</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Previous month (Ctrl+PgUp)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next month</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next month (Ctrl+PgDown)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Kept versions and snapshots:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kept</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Records of the month</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Records of the chosen version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A restore first keeps what it replaces: the month as it is now becomes its newest version, and the whole folder a snapshot before a snapshot is restored. So a restore is undone by restoring what it kept.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Restore...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MMMM yyyy</source>
        <comment>the format of a month&apos;s title, as QDate takes it</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Versions of %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No kept versions of this month</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Snapshots of the whole folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Snapshot %1, %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not in it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No snapshots</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose a kept version or a snapshot to see its records.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version %1 of %2, saved %3:</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Snapshot %1, saved %2: restoring it puts back %n month file(s) and the lists of names. %3 as it holds it:</source>
        <translation>
            <numerusform>Snapshot %1, saved %2: restoring it puts back %n month file and the lists of names. %3 as it holds it:</numerusform>
            <numerusform>Snapshot %1, saved %2: restoring it puts back %n month files and the lists of names. %3 as it holds it:</numerusform>
        </translation>
    </message>
    <message>
        <source>it holds no file of this month, which a restore of it leaves as it is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore version %1 of %2?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The month as it is now is kept as its newest version first, so you can restore it again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore snapshot %1?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Every month file and the lists of names it holds are put back; months it does not hold stay as they are. The folder as it is now is kept as a snapshot first, so you can restore it again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version %1 of %2 is restored; the month it replaced is now its newest version.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Snapshot %1 is restored; the folder it replaced is snapshot %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The backup could not be restored</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SearchWindow</name>
    <message>
        <source>Ledgora - Find in All Months</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>words of the details, in any case</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Details:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Smallest amount</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Largest amount</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>to</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Amount from:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Category:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Payment method:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;From</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>First day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Days:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Year/Month</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Amount</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Payment Method</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Records found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Any</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The amount &quot;%1&quot; is no number.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n record(s) found: expense %1, income %2</source>
        <translation>
            <numerusform>%n record found: expense %1, income %2</numerusform>
            <numerusform>%n records found: expense %1, income %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>(%n month(s) could not be read and were not searched)</source>
        <translation>
            <numerusform>(%n month could not be read and was not searched)</numerusform>
            <numerusform>(%n months could not be read and were not searched)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SyncWindow</name>
    <message>
        <source>Changes made to this month on another device wait to be merged.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MMMM yyyy</source>
        <comment>the format of a month&apos;s title, as QDate takes it</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lists of names</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Added here</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Added on the other device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deleted here</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deleted on the other device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Changed here</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Changed on the other device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Changed on both: both kept</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only here: to review</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only on the other device: to review</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1  %2  %3  %4  %5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ledgora - Other Devices&apos; Changes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Another device changed these months before the sync engine could pass the changes on, so it kept its version beside the file. Merge takes every record either device added, each change made on one device, and each deletion made on one device only; a record changed on both is kept in both versions.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Waiting:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Changes:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The month as the merge leaves it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Merge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No other device&apos;s changes wait.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This copy cannot be merged, and is kept as it is: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(deleted)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Entries added on one device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Changed on both devices</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2 here, %3 on the other device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Merge adds the other device&apos;s new entries.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The lists were changed on both devices: make them the same in the preferences on one device, then merge again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 → %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 → %2 | %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>After the merge, %n record(s):</source>
        <translation>
            <numerusform>After the merge, %n record:</numerusform>
            <numerusform>After the merge, %n records:</numerusform>
        </translation>
    </message>
    <message>
        <source>no version both devices shared was found, so every record only one of them has is kept, to review.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Both notes are kept.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is merged. The copy is kept in the backups; Restore from Backup undoes the merge.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Re&amp;view...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
