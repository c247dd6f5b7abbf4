<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>Localizable</name>
    <message>
        <source>&amp;New Record</source>
        <translation>&amp;New Record</translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation>&amp;Print...</translation>
    </message>
    <message>
        <source>&amp;Close Window</source>
        <translation>&amp;Close Window</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Quit</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Redo</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>Cu&amp;t</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Paste</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>Select &amp;All</translation>
    </message>
    <message>
        <source>Pre&amp;ferences...</source>
        <translation>Pre&amp;ferences...</translation>
    </message>
    <message>
        <source>&amp;List</source>
        <translation>&amp;List</translation>
    </message>
    <message>
        <source>C&amp;hart</source>
        <translation>C&amp;hart</translation>
    </message>
    <message>
        <source>&amp;Balance</source>
        <translation>&amp;Balance</translation>
    </message>
    <message>
        <source>&amp;About Ledgora</source>
        <translation>&amp;About Ledgora</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>&amp;Window</source>
        <translation>&amp;Window</translation>
    </message>
    <message>
        <source>&amp;Input</source>
        <translation>&amp;Input</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>Ledgora cannot open the account book</source>
        <translation>Ledgora cannot open the account book</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>Ledgora found a problem</source>
        <translation>Ledgora found a problem</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Some changes could not be saved</source>
        <translation>Some changes could not be saved</translation>
    </message>
    <message>
        <source>Quitting now loses these changes. Free some space or fix the folder, then try again.</source>
        <translation>Quitting now loses these changes. Free some space or fix the folder, then try again.</translation>
    </message>
    <message>
        <source>Try Again</source>
        <translation>Try Again</translation>
    </message>
    <message>
        <source>Quit and Lose Changes</source>
        <translation>Quit and Lose Changes</translation>
    </message>
    <message>
        <source>Keep Running</source>
        <translation>Keep Running</translation>
    </message>
    <message>
        <source>About Ledgora</source>
        <translation>About Ledgora</translation>
    </message>
    <message>
        <source>&lt;h3&gt;Ledgora %1&lt;/h3&gt;&lt;p&gt;A household account book: record everyday income and expenses, month by month.&lt;/p&gt;&lt;p&gt;Data folder: %2&lt;/p&gt;</source>
        <translation>&lt;h3&gt;Ledgora %1&lt;/h3&gt;&lt;p&gt;A household account book: record everyday income and expenses, month by month.&lt;/p&gt;&lt;p&gt;Data folder: %2&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Category, row %1</source>
        <translation>Category, row %1</translation>
    </message>
    <message>
        <source>Details, row %1</source>
        <translation>Details, row %1</translation>
    </message>
    <message>
        <source>Amount, row %1</source>
        <translation>Amount, row %1</translation>
    </message>
    <message>
        <source>Payway, row %1</source>
        <translation>Payway, row %1</translation>
    </message>
    <message>
        <source>Month, row %1</source>
        <translation>Month, row %1</translation>
    </message>
    <message>
        <source>Day, row %1</source>
        <translation>Day, row %1</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Month</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Day</translation>
    </message>
    <message>
        <source>Amount</source>
        <translation>Amount</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Category</translation>
    </message>
    <message>
        <source>Data Category is not selected</source>
        <translation>Some rows have no category</translation>
    </message>
    <message>
        <source>Ignore unselected data</source>
        <translation>Rows without a category are not saved. Choose their categories, or save the other rows without them.</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Choose Categories</translation>
    </message>
    <message>
        <source>Input</source>
        <translation>Save Without Them</translation>
    </message>
    <message>
        <source>The records could not be written</source>
        <translation>The records could not be written</translation>
    </message>
    <message>
        <source>Some records could not be stored</source>
        <translation>Some records could not be stored</translation>
    </message>
    <message>
        <source>They are kept and saved again when Ledgora quits.</source>
        <translation>They are kept and saved again when Ledgora quits.</translation>
    </message>
    <message>
        <source>Their rows stay in the window.</source>
        <translation>Their rows stay in the window.</translation>
    </message>
    <message>
        <source>Input Data before Quit</source>
        <translation>Save the new records before quitting?</translation>
    </message>
    <message>
        <source>Quit Input Alert</source>
        <translation>The input window holds amounts that are not saved yet. Quitting without saving loses them.</translation>
    </message>
    <message>
        <source>Input and Quit</source>
        <translation>Save and Quit</translation>
    </message>
    <message>
        <source>Quit without Quit</source>
        <translation>Quit Without Saving</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Ledgora - New Records</source>
        <translation>Ledgora - New Records</translation>
    </message>
    <message>
        <source>&amp;Date:</source>
        <translation>&amp;Date:</translation>
    </message>
    <message>
        <source>Move the empty rows by one day</source>
        <translation>Move the empty rows by one day</translation>
    </message>
    <message>
        <source>Month of the date</source>
        <translation>Month of the date</translation>
    </message>
    <message>
        <source>Day of the date</source>
        <translation>Day of the date</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>Year</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Payway</source>
        <translation>Payway</translation>
    </message>
    <message>
        <source>Expense total:</source>
        <translation>Expense total:</translation>
    </message>
    <message>
        <source>Save and Show &amp;List</source>
        <translation>Save and Show &amp;List</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>Save Rows</source>
        <translation>Save Rows</translation>
    </message>
    <message>
        <source>Save Rows and Show List</source>
        <translation>Save Rows and Show List</translation>
    </message>
    <message>
        <source>Add Row</source>
        <translation>Add Row</translation>
    </message>
    <message>
        <source>Empty Rows to Next Day</source>
        <translation>Empty Rows to Next Day</translation>
    </message>
    <message>
        <source>Empty Rows to Previous Day</source>
        <translation>Empty Rows to Previous Day</translation>
    </message>
    <message>
        <source>Discard Rows</source>
        <translation>Discard Rows</translation>
    </message>
    <message>
        <source>Ledgora - Password</source>
        <translation>Ledgora - Password</translation>
    </message>
    <message>
        <source>Ledgora - Preferences</source>
        <translation>Ledgora - Preferences</translation>
    </message>
    <message>
        <source>The preferences window is not built yet.</source>
        <translation>The preferences window is not built yet.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Welcome to Ledgora. Your account book starts with the default categories and payment methods. The preferences window, where you will change them, is not built yet.</source>
        <translation>Welcome to Ledgora. Your account book starts with the default categories and payment methods. The preferences window, where you will change them, is not built yet.</translation>
    </message>
    <message>
        <source>A household account book.</source>
        <translation>A household account book.</translation>
    </message>
    <message>
        <source>Work on the account book in &lt;folder&gt; for this run.</source>
        <translation>Work on the account book in &lt;folder&gt; for this run.</translation>
    </message>
    <message>
        <source>Month files to show.</source>
        <translation>Month files to show.</translation>
    </message>
    <message>
        <source>Ledgora cannot start</source>
        <translation>Ledgora cannot start</translation>
    </message>
    <message>
        <source>The settings cannot be read:
%1</source>
        <translation>The settings cannot be read:
%1</translation>
    </message>
    <message>
        <source>There is nothing to print.</source>
        <translation>There is nothing to print.</translation>
    </message>
    <message>
        <source>The printout could not be started.</source>
        <translation>The printout could not be started.</translation>
    </message>
    <message>
        <source>The printout could not be finished.</source>
        <translation>The printout could not be finished.</translation>
    </message>
    <message>
        <source>&amp;Undo %1</source>
        <translation>&amp;Undo %1</translation>
    </message>
    <message>
        <source>&amp;Redo %1</source>
        <translation>&amp;Redo %1</translation>
    </message>
    <message>
        <source>ColumnIdentifier0</source>
        <translation>Year</translation>
    </message>
    <message>
        <source>ColumnIdentifier1</source>
        <translation>Month</translation>
    </message>
    <message>
        <source>ColumnIdentifier2</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>ColumnIdentifier3</source>
        <translation>Category</translation>
    </message>
    <message>
        <source>ColumnIdentifier4</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>ColumnIdentifier5</source>
        <translation>Amount</translation>
    </message>
    <message>
        <source>ColumnIdentifier6</source>
        <translation>Payway</translation>
    </message>
    <message>
        <source>Print the List</source>
        <translation>Print the List</translation>
    </message>
    <message>
        <source>The list could not be printed</source>
        <translation>The list could not be printed</translation>
    </message>
    <message>
        <source>The file of this month could not be read, so it is shown empty and left as it is: %1</source>
        <translation>The file of this month could not be read, so it is shown empty and left as it is: %1</translation>
    </message>
    <message>
        <source>Balance of last month</source>
        <translation>Balance of last month: %1</translation>
    </message>
    <message>
        <source>Change %1</source>
        <translation>Change %1</translation>
    </message>
    <message>
        <source>Change Category</source>
        <translation>Change Category</translation>
    </message>
    <message>
        <source>Change Payway</source>
        <translation>Change Payway</translation>
    </message>
    <message>
        <source>Delete Record</source>
        <translation>Delete Record</translation>
    </message>
    <message numerus="yes">
        <source>Delete %n Records</source>
        <translation>
            <numerusform>Delete %n Record</numerusform>
            <numerusform>Delete %n Records</numerusform>
        </translation>
    </message>
    <message>
        <source>Ledgora - List</source>
        <translation>Ledgora - List</translation>
    </message>
    <message>
        <source>&amp;Year:</source>
        <translation>&amp;Year:</translation>
    </message>
    <message>
        <source>&amp;Month:</source>
        <translation>&amp;Month:</translation>
    </message>
    <message>
        <source>1 to 12, or 0 for the whole year</source>
        <translation>1 to 12, or 0 for the whole year</translation>
    </message>
    <message>
        <source>Previous or next month</source>
        <translation>Previous or next month</translation>
    </message>
    <message>
        <source>Allow &amp;Changes</source>
        <translation>Allow &amp;Changes</translation>
    </message>
    <message>
        <source>Edit the records in the table and delete them</source>
        <translation>Edit the records in the table and delete them</translation>
    </message>
    <message>
        <source>&amp;New Record...</source>
        <translation>&amp;New Record...</translation>
    </message>
    <message>
        <source>Records</source>
        <translation>Records</translation>
    </message>
    <message>
        <source>Totals</source>
        <translation>Totals</translation>
    </message>
    <message>
        <source>Expense:</source>
        <translation>Expense:</translation>
    </message>
    <message>
        <source>Income:</source>
        <translation>Income:</translation>
    </message>
    <message>
        <source>Balance:</source>
        <translation>Balance:</translation>
    </message>
    <message>
        <source>Filtered expense:</source>
        <translation>Filtered expense:</translation>
    </message>
    <message>
        <source>Share of expense (%):</source>
        <translation>Share of expense (%):</translation>
    </message>
    <message>
        <source>Filtered balance:</source>
        <translation>Filtered balance:</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>No&amp;te for the month:</source>
        <translation>No&amp;te for the month:</translation>
    </message>
    <message>
        <source>e.g. 1-10 15</source>
        <translation>e.g. 1-10 15</translation>
    </message>
    <message>
        <source>All Categories</source>
        <translation>All Categories</translation>
    </message>
    <message>
        <source>Words of the details</source>
        <translation>Words of the details</translation>
    </message>
    <message>
        <source>All Payways</source>
        <translation>All Payways</translation>
    </message>
    <message>
        <source>Show &amp;All Records</source>
        <translation>Show &amp;All Records</translation>
    </message>
    <message>
        <source>Day&amp;s:</source>
        <translation>Day&amp;s:</translation>
    </message>
    <message>
        <source>Cate&amp;gory:</source>
        <translation>Cate&amp;gory:</translation>
    </message>
    <message>
        <source>Deta&amp;ils:</source>
        <translation>Deta&amp;ils:</translation>
    </message>
    <message>
        <source>Amount f&amp;rom:</source>
        <translation>Amount f&amp;rom:</translation>
    </message>
    <message>
        <source>Amount t&amp;o:</source>
        <translation>Amount t&amp;o:</translation>
    </message>
    <message>
        <source>&amp;Payway:</source>
        <translation>&amp;Payway:</translation>
    </message>
    <message>
        <source>Check All</source>
        <translation>Check All</translation>
    </message>
    <message>
        <source>Clear Checks</source>
        <translation>Clear Checks</translation>
    </message>
    <message>
        <source>Invert Checks</source>
        <translation>Invert Checks</translation>
    </message>
    <message>
        <source>Previous Month</source>
        <translation>Previous Month</translation>
    </message>
    <message>
        <source>Next Month</source>
        <translation>Next Month</translation>
    </message>
    <message>
        <source>Whole Year</source>
        <translation>Whole Year</translation>
    </message>
    <message>
        <source>Allow Changes</source>
        <translation>Allow Changes</translation>
    </message>
    <message>
        <source>New Record in This Month...</source>
        <translation>New Record in This Month...</translation>
    </message>
    <message>
        <source>Delete Selected Records</source>
        <translation>Delete Selected Records</translation>
    </message>
    <message>
        <source>Find in Details</source>
        <translation>Find in Details</translation>
    </message>
    <message>
        <source>Show All Records</source>
        <translation>Show All Records</translation>
    </message>
    <message>
        <source>Columns</source>
        <translation>Columns</translation>
    </message>
    <message>
        <source>Clear the days</source>
        <translation>Clear the days</translation>
    </message>
    <message>
        <source>Clear the details</source>
        <translation>Clear the details</translation>
    </message>
    <message>
        <source>Clear the lowest amount</source>
        <translation>Clear the lowest amount</translation>
    </message>
    <message>
        <source>Clear the highest amount</source>
        <translation>Clear the highest amount</translation>
    </message>
</context>
<context>
    <name>PasswordPanels</name>
    <message>
        <source>Enter your password</source>
        <translation>&amp;Password:</translation>
    </message>
    <message>
        <source>Password is wrong</source>
        <translation>The password is not right. Try again.</translation>
    </message>
</context>
</TS>
