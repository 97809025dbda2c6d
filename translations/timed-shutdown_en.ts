<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Texts</name>
    <message>
        <source>定時關機程式</source>
        <translation>Timed Shutdown</translation>
    </message>
    <message>
        <source>定時關機</source>
        <translation>Timed Shutdown</translation>
    </message>
    <message>
        <source>關機設置</source>
        <translation>Shutdown settings</translation>
    </message>
    <message>
        <source>音樂鬧鐘</source>
        <translation>Music alarm</translation>
    </message>
    <message>
        <source>關機前五分鐘提示!!</source>
        <translation>5-minute warning!!</translation>
    </message>
    <message>
        <source>便箋提示</source>
        <translation>Reminders</translation>
    </message>
    <message>
        <source>建立提醒事項清單表...</source>
        <translation>Make a list of reminders...</translation>
    </message>
    <message>
        <source>音樂Repeat  </source>
        <translation>Repeat  </translation>
    </message>
    <message>
        <source>隨機播放</source>
        <translation>Shuffle</translation>
    </message>
    <message>
        <source>音樂隨機播放: <byte value="xd"/>
    必須有音樂清單才有作用嘿!!!</source>
        <translation>Shuffle:<byte value="xd"/>
    works only with a playlist!!!</translation>
    </message>
    <message>
        <source>音樂清單  </source>
        <translation>Playlist  </translation>
    </message>
    <message>
        <source>以音樂清單的方式播放音樂...</source>
        <translation>Play music from the playlist...</translation>
    </message>
    <message>
        <source>建立音樂播放清單...</source>
        <translation>Make a playlist...</translation>
    </message>
    <message>
        <source>迴圈測試</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>讀檔</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>開啟音樂檔...</source>
        <translation>Open a music file...</translation>
    </message>
    <message>
        <source>開始</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>開啟舊檔</source>
        <translation>Open File</translation>
    </message>
    <message>
        <source>最小化(&amp;N)</source>
        <translation>Mi&amp;nimize</translation>
    </message>
    <message>
        <source>關閉(&amp;C)</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>顯示</source>
        <translation>Show</translation>
    </message>
    <message>
        <source>隱藏</source>
        <translation>Hide</translation>
    </message>
    <message>
        <source>動畫</source>
        <translation>Animation</translation>
    </message>
    <message>
        <source>立即關機</source>
        <translation>Shut down now</translation>
    </message>
    <message>
        <source>離開</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>延後 10 分鐘</source>
        <translation>Postpone 10 minutes</translation>
    </message>
    <message>
        <source>取消關機</source>
        <translation>Cancel shutdown</translation>
    </message>
    <message>
        <source>停止音樂</source>
        <translation>Stop music</translation>
    </message>
    <message>
        <source>關機</source>
        <comment>tip: the mode</comment>
        <translation>Shutdown</translation>
    </message>
    <message>
        <source>鬧鐘</source>
        <translation>Alarm</translation>
    </message>
    <message>
        <source>剩 %1</source>
        <translation>%1 left</translation>
    </message>
    <message>
        <source>%1 秒</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>等待「%1」</source>
        <translation>waiting for “%1”</translation>
    </message>
    <message>
        <source>等</source>
        <translation>etc.</translation>
    </message>
    <message>
        <source>播放 %1</source>
        <translation>playing %1</translation>
    </message>
    <message>
        <source>是否確定離開?</source>
        <translation>Do you really want to exit?</translation>
    </message>
    <message>
        <source>關閉程式</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>定時關機 或 音樂鬧鐘沒有勾選喔</source>
        <translation>Neither Shutdown nor Music alarm is ticked</translation>
    </message>
    <message>
        <source>沒有音樂清單檔案或者清單檔案錯誤</source>
        <translation>No playlist file, or the playlist file is wrong</translation>
    </message>
    <message>
        <source>沒有音樂檔喔!!請先讀檔嘿!!</source>
        <translation>No music file!! Open one first!!</translation>
    </message>
    <message>
        <source>沒有音樂檔喔!!</source>
        <translation>No music file!!</translation>
    </message>
    <message>
        <source>沒有開啟的播放裝置</source>
        <translation>No media device open</translation>
    </message>
    <message>
        <source>不明的錯誤碼</source>
        <translation>Unknown error code</translation>
    </message>
    <message>
        <source>無法開啟檔案 %1</source>
        <translation>Cannot open file %1</translation>
    </message>
    <message>
        <source>無法建立檔案 %1</source>
        <translation>Cannot create file %1</translation>
    </message>
    <message>
        <source>「%1」不是一般的檔案 (而是具名管道、通訊端或裝置), 程式不會開啟它!!</source>
        <translation>“%1” is not a regular file (it is a named pipe, socket or device); the program will not open it!!</translation>
    </message>
    <message>
        <source>「%1」是符號連結, 但它指向的不是你自己的一般檔案, 程式不會寫入它!!</source>
        <translation>“%1” is a symbolic link, but not to a regular file of your own; the program will not write to it!!</translation>
    </message>
    <message>
        <source>鬧鐘音樂無法播放, 改為播放預設音樂。<byte value="xd"/>
<byte value="xd"/>
原因: %1</source>
        <translation>The alarm music cannot play; playing the default music instead.<byte value="xd"/>
<byte value="xd"/>
Reason: %1</translation>
    </message>
    <message>
        <source>找不到檔案 %1</source>
        <translation>File not found: %1</translation>
    </message>
    <message>
        <source>無法播放 %1: %2</source>
        <translation>Cannot play %1: %2</translation>
    </message>
    <message>
        <source>%1 不是音樂檔, 無法播放 (%2)</source>
        <translation>%1 is not a music file and cannot play (%2)</translation>
    </message>
    <message>
        <source>讀取檔案沒有回應 (檔案所在的磁碟或網路位置停住了)</source>
        <translation>Reading the file does not respond (the disk or network location it is on has stalled)</translation>
    </message>
    <message>
        <source>播放程式意外停止</source>
        <translation>The music player stopped unexpectedly</translation>
    </message>
    <message>
        <source>音效輸出無法使用 (%1)</source>
        <translation>Sound output is not available (%1)</translation>
    </message>
    <message>
        <source>音樂清單裡有無法播放的音樂, 已經跳過:<byte value="xd"/>
%1</source>
        <translation>The playlist has music that cannot play; it was skipped:<byte value="xd"/>
%1</translation>
    </message>
    <message>
        <source>音樂清單裡沒有一首可以播放:<byte value="xd"/>
%1</source>
        <translation>Nothing in the playlist can play:<byte value="xd"/>
%1</translation>
    </message>
    <message>
        <source>音效輸出中斷了 (音效伺服器停止或重新啟動)。程式會一直重試, 聲音恢復時音樂會繼續播放。<byte value="xd"/>
<byte value="xd"/>
詳細: %1</source>
        <translation>Sound output was interrupted (the sound server stopped or restarted). The program keeps trying; the music goes on when sound comes back.<byte value="xd"/>
<byte value="xd"/>
Details: %1</translation>
    </message>
    <message>
        <source>播放音樂需要 libmpv2 套件, 請安裝它 (sudo apt install libmpv2)。%1<byte value="xd"/>
<byte value="xd"/>
詳細: %2</source>
        <translation>Playing music needs the libmpv2 package; please install it (sudo apt install libmpv2). %1<byte value="xd"/>
<byte value="xd"/>
Details: %2</translation>
    </message>
    <message>
        <source>鬧鐘改為播放系統的鬧鐘聲。</source>
        <translation>The alarm plays the system&apos;s alarm sound instead.</translation>
    </message>
    <message>
        <source>鬧鐘音樂和預設音樂都無法播放, 改為播放系統的鬧鐘聲。<byte value="xd"/>
<byte value="xd"/>
原因: %1</source>
        <translation>Neither the alarm music nor the default music can play; playing the system&apos;s alarm sound instead.<byte value="xd"/>
<byte value="xd"/>
Reason: %1</translation>
    </message>
    <message>
        <source>系統鬧鐘聲</source>
        <translation>System alarm sound</translation>
    </message>
    <message>
        <source>日期時間</source>
        <comment>grid header</comment>
        <translation>Date and time</translation>
    </message>
    <message>
        <source>標題</source>
        <comment>grid header</comment>
        <translation>Title</translation>
    </message>
    <message>
        <source>內容</source>
        <comment>grid header</comment>
        <translation>Text</translation>
    </message>
    <message>
        <source>沒有找到%1</source>
        <translation>Not found: %1</translation>
    </message>
    <message>
        <source>沒有便箋資料喔!!</source>
        <translation>No notes!!</translation>
    </message>
    <message>
        <source>輸入便箋</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>標題:  </source>
        <translation>Title:  </translation>
    </message>
    <message>
        <source>日期:  </source>
        <translation>Date:  </translation>
    </message>
    <message>
        <source>時間:  </source>
        <translation>Time:  </translation>
    </message>
    <message>
        <source>內容:  </source>
        <translation>Text:  </translation>
    </message>
    <message>
        <source>存檔離開</source>
        <translation>Save and close</translation>
    </message>
    <message>
        <source>設定的日期時間小於目前時間!!</source>
        <translation>The date and time set is earlier than now!!</translation>
    </message>
    <message>
        <source>標題與內容不得為空白!!</source>
        <translation>Title and text must not be blank!!</translation>
    </message>
    <message>
        <source>便箋本</source>
        <translation>Notebook</translation>
    </message>
    <message>
        <source>按下滑鼠右鍵, 可以新增, 刪除, 修改便箋</source>
        <translation>Right-click to add, delete or edit notes</translation>
    </message>
    <message>
        <source>增加一筆便箋</source>
        <translation>Add a note</translation>
    </message>
    <message>
        <source>刪除一筆便箋</source>
        <translation>Delete a note</translation>
    </message>
    <message>
        <source>編輯便箋...</source>
        <translation>Edit note...</translation>
    </message>
    <message>
        <source>清除所有</source>
        <translation>Clear all</translation>
    </message>
    <message>
        <source>儲存離開</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>增加便箋</source>
        <translation>Add note</translation>
    </message>
    <message>
        <source>刪除便箋</source>
        <translation>Delete note</translation>
    </message>
    <message>
        <source>編輯便箋</source>
        <translation>Edit note</translation>
    </message>
    <message>
        <source>確定刪除嗎?</source>
        <translation>Delete this note?</translation>
    </message>
    <message>
        <source>你確定要刪除所有記錄嗎?</source>
        <translation>Do you really want to delete all notes?</translation>
    </message>
    <message>
        <source>便箋記錄</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>確定要離開了嗎?</source>
        <translation>Do you really want to leave?</translation>
    </message>
    <message>
        <source>便箋本: %1</source>
        <translation>Notebook: %1</translation>
    </message>
    <message>
        <source>音樂清單: %1</source>
        <translation>Playlist: %1</translation>
    </message>
    <message>
        <source>程式上次關機或登出前, 自動儲存了還沒有儲存的變更:<byte value="xd"/>
<byte value="xd"/>
%1</source>
        <translation>Before it last powered off or logged out, the program saved changes that had not been saved:<byte value="xd"/>
<byte value="xd"/>
%1</translation>
    </message>
    <message>
        <source>關機前無法儲存還沒有儲存的變更!!<byte value="xd"/>
<byte value="xd"/>
%1</source>
        <translation>Unsaved changes could not be saved before the power-off!!<byte value="xd"/>
<byte value="xd"/>
%1</translation>
    </message>
    <message>
        <source>提醒事項</source>
        <translation>Reminder</translation>
    </message>
    <message>
        <source>資料集已經關閉, 不能執行這個動作</source>
        <translation>Operation is not allowed when the object is closed</translation>
    </message>
    <message>
        <source>沒有目前的記錄 (已在開頭之前或結尾之後, 或記錄已經刪除), 這個動作需要目前的記錄</source>
        <translation>Either BOF or EOF is True, or the current record has been deleted. Requested operation requires a current record</translation>
    </message>
    <message>
        <source>資料集不在編輯或新增狀態</source>
        <translation>Dataset not in edit or insert mode</translation>
    </message>
    <message>
        <source>找不到欄位「%1」</source>
        <translation>Field &apos;%1&apos; not found</translation>
    </message>
    <message>
        <source>「%1」不是有效的日期時間</source>
        <translation>&apos;%1&apos; is not a valid date and time</translation>
    </message>
    <message>
        <source>無法開啟檔案「%1」: 檔案不存在</source>
        <translation>Cannot open file &apos;%1&apos;: it does not exist</translation>
    </message>
    <message>
        <source>無法開啟檔案「%1」: 它不是可以讀取的便箋本 (%2)</source>
        <translation>Cannot open file &apos;%1&apos;: it is not a readable notebook (%2)</translation>
    </message>
    <message>
        <source>無法儲存檔案「%1」 (%2)</source>
        <translation>Cannot save file &apos;%1&apos; (%2)</translation>
    </message>
    <message>
        <source>無法關機, 電腦沒有關閉!!<byte value="xd"/>
定時關機已經停止。<byte value="xd"/>
<byte value="xd"/>
原因: %1</source>
        <translation>Cannot power off; the computer is still on!!<byte value="xd"/>
Timed shutdown has stopped.<byte value="xd"/>
<byte value="xd"/>
Reason: %1</translation>
    </message>
    <message>
        <source>系統回報 CanPowerOff = %1</source>
        <translation>The system reports CanPowerOff = %1</translation>
    </message>
    <message>
        <source>無法執行您選擇的動作。<byte value="xd"/>
%1</source>
        <translation>Cannot carry out the action you chose.<byte value="xd"/>
%1</translation>
    </message>
    <message>
        <source>關機需要輸入密碼。</source>
        <translation>Powering off needs a password.</translation>
    </message>
    <message>
        <source>系統不允許這個使用者關機。</source>
        <translation>The system does not allow this user to power off.</translation>
    </message>
    <message>
        <source>這台電腦不能由程式關機。</source>
        <translation>This computer cannot be powered off by a program.</translation>
    </message>
    <message>
        <source>無法連絡系統的登入管理員 (systemd-logind)。</source>
        <translation>Cannot reach the system&apos;s login manager (systemd-logind).</translation>
    </message>
    <message>
        <source>系統拒絕關機。</source>
        <translation>The system refused to power off.</translation>
    </message>
    <message>
        <source>下列程式正在阻止關機:</source>
        <translation>These programs are holding off the power-off:</translation>
    </message>
    <message>
        <source>「%1」: %2</source>
        <translation>“%1”: %2</translation>
    </message>
    <message>
        <source>詳細資料: %1</source>
        <translation>Details: %1</translation>
    </message>
    <message>
        <source>注意: 這個使用者關機需要輸入密碼。<byte value="xd"/>
到了預定時間會出現要求密碼的視窗; 沒有人輸入密碼, 電腦就不會關機。</source>
        <translation>Note: this user needs a password to power off.<byte value="xd"/>
At the set time a window will ask for it; if nobody types it, the computer stays on.</translation>
    </message>
    <message>
        <source>注意: 系統不允許這個使用者關機, 到了預定時間電腦不會關機。</source>
        <translation>Note: the system does not allow this user to power off; the computer will not power off at the set time.</translation>
    </message>
    <message>
        <source>注意: 這台電腦不能由程式關機, 到了預定時間電腦不會關機。</source>
        <translation>Note: this computer cannot be powered off by a program; it will not power off at the set time.</translation>
    </message>
    <message>
        <source>注意: 無法向系統詢問能不能關機, 到了預定時間電腦可能不會關機。</source>
        <translation>Note: the system cannot be asked whether it may power off; the computer may not power off at the set time.</translation>
    </message>
    <message>
        <source>定時關機仍然開始執行。</source>
        <translation>Timed shutdown starts anyway.</translation>
    </message>
    <message>
        <source>即將關機</source>
        <translation>Shutting down</translation>
    </message>
    <message>
        <source>將於 %1 秒後關機</source>
        <translation>Shutdown in %1 s</translation>
    </message>
    <message>
        <source>關機正在等待</source>
        <translation>The shutdown is waiting</translation>
    </message>
    <message>
        <source>預定的關機時間已過</source>
        <translation>The shutdown time has passed</translation>
    </message>
    <message>
        <source>預定的關機時間在電腦睡眠時已過</source>
        <translation>The shutdown time passed during sleep</translation>
    </message>
    <message>
        <source>關閉電腦</source>
        <translation>Shut Down Computer</translation>
    </message>
    <message>
        <source>您要電腦執行什麼動作?</source>
        <translation>What do you want the computer to do?</translation>
    </message>
    <message>
        <source>關機</source>
        <comment>shut-down dialog: the action</comment>
        <translation>Power off</translation>
    </message>
    <message>
        <source>重新開機</source>
        <translation>Restart</translation>
    </message>
    <message>
        <source>登出</source>
        <translation>Log out</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>是</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>否</source>
        <translation>No</translation>
    </message>
    <message>
        <source>資訊</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>確定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>「%1」不是有效的整數</source>
        <translation>&apos;%1&apos; is not a valid integer value</translation>
    </message>
    <message>
        <source>清單索引超出範圍 (%1)</source>
        <translation>List index out of bounds (%1)</translation>
    </message>
    <message>
        <source>未預期的錯誤: %1</source>
        <translation>Unexpected error: %1</translation>
    </message>
    <message>
        <source>找不到資源 %1</source>
        <translation>Resource %1 not found</translation>
    </message>
    <message>
        <source>音樂清單</source>
        <translation>Playlist</translation>
    </message>
    <message>
        <source>讀入目錄</source>
        <translation>Add folder</translation>
    </message>
    <message>
        <source>清除清單</source>
        <translation>Clear list</translation>
    </message>
    <message>
        <source>增加</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>移除</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>目錄沒有音樂檔!!!</source>
        <translation>No music files in this folder!!!</translation>
    </message>
    <message>
        <source>無法讀取目錄「%1」: %2</source>
        <translation>Cannot read folder “%1”: %2</translation>
    </message>
    <message>
        <source>目錄「%1」還沒有讀完, 請稍後再按「%2」。</source>
        <translation>Folder “%1” is still being read; please press “%2” again later.</translation>
    </message>
    <message>
        <source>下列檔案的名稱含有分號 (;) 或換行, 音樂清單無法記下, 沒有加入:
%1</source>
        <translation>These files have a semicolon (;) or line break in their names, which the playlist cannot hold; they were not added:
%1</translation>
    </message>
    <message>
        <source>下列檔案已經不在了, 沒有加入:
%1</source>
        <translation>These files are gone and were not added:
%1</translation>
    </message>
    <message>
        <source>... 另外還有 %1 個檔案</source>
        <translation>... and %1 more files</translation>
    </message>
    <message>
        <source>目錄「%1」裡這個檔案的名稱無法照原樣保留, 沒有加入。請用「%2」加入這個目錄的音樂。</source>
        <translation>The name of this file in folder “%1” cannot be kept as it is; it was not added. Use “%2” to add this folder&apos;s music.</translation>
    </message>
    <message>
        <source>警告!!!    </source>
        <translation>Warning!!!    </translation>
    </message>
    <message>
        <source>再五分鐘, 就要關機囉^^&quot;</source>
        <translation>Five minutes to shutdown ^^&quot;</translation>
    </message>
    <message>
        <source>%1: 在指定的時間關機或播放鬧鐘音樂, 並提醒到期的便箋。
不加選項時開啟程式; 程式已經在執行時, 把它的視窗帶到最前面。
下面的指令交給執行中的程式 (沒有時先在背景開啟它), 就像在它的視窗裡設定日期時間、勾選並按下「%2」或「%3」一樣。
時間是本地時間: YYYY-MM-DD HH:MM:SS, 或 HH:MM (今天或明天的這個時間)。時間長度寫成 45m、7h30m 或 90s, 只寫數字是分鐘。
結束狀態: 0 成功, 1 程式沒有執行這個指令, 2 值或選項錯誤。</source>
        <translation>%1: powers off the computer or plays alarm music at a set time, and reminds you of notes that fall due.
Without options it opens the program; when the program already runs, it brings its window to the front.
The commands below go to the running program (started in the background first if none runs), just as if you set the date and time in its window, ticked the boxes and pressed “%2” or “%3”.
Times are local: YYYY-MM-DD HH:MM:SS, or HH:MM (that time today or tomorrow). Durations are written 45m, 7h30m or 90s; a plain number is minutes.
Exit status: 0 success, 1 the program did not carry out the command, 2 a wrong value or option.</translation>
    </message>
    <message>
        <source>在這個時間關機: 設定日期與時間, 勾選「%1」與「%2」, 按「%3」。</source>
        <translation>Power off at this time: set the date and time, tick “%1” and “%2”, press “%3”.</translation>
    </message>
    <message>
        <source>過這段時間後關機, 其餘同 --shutdown-at。</source>
        <translation>Power off after this long; otherwise as --shutdown-at.</translation>
    </message>
    <message>
        <source>在這個時間播放鬧鐘音樂: 設定日期與時間, 勾選「%1」, 按「%2」。</source>
        <translation>Play the alarm music at this time: set the date and time, tick “%1”, press “%2”.</translation>
    </message>
    <message>
        <source>過這段時間後播放鬧鐘音樂, 其餘同 --alarm-at。</source>
        <translation>Play the alarm music after this long; otherwise as --alarm-at.</translation>
    </message>
    <message>
        <source>配合 --shutdown-at 或 --shutdown-in: 不勾選「%1」。</source>
        <translation>With --shutdown-at or --shutdown-in: leave “%1” unticked.</translation>
    </message>
    <message>
        <source>把執行中的關機或鬧鐘延後這段時間 (整分鐘; 目標已過時從現在算起)。沒有排程在執行時結束狀態為 1。</source>
        <translation>Postpone the running shutdown or alarm by this long (whole minutes; from now if the target has passed). Exit status 1 when no schedule runs.</translation>
    </message>
    <message>
        <source>停止執行中的排程 (按「%1」), 程式正等待對話方塊的回答時也可以。</source>
        <translation>Stop the running schedule (press “%1”), also while the program waits for an answer in a dialog.</translation>
    </message>
    <message>
        <source>顯示排程是否執行, 它的模式、目標與剩餘時間。</source>
        <translation>Show whether the schedule runs, its mode, target and time left.</translation>
    </message>
    <message>
        <source>啟動時不顯示視窗, 只在通知區域 (沒有通知區域時縮到最小); 給登入時自動啟動用。</source>
        <translation>Start without showing the window, only in the notification area (minimized when there is none); for starting at login.</translation>
    </message>
    <message>
        <source>「%1」不是有效的日期時間, 請寫成 YYYY-MM-DD HH:MM:SS 或 HH:MM</source>
        <translation>“%1” is not a valid date and time; write YYYY-MM-DD HH:MM:SS or HH:MM</translation>
    </message>
    <message>
        <source>「%1」不是有效的時間長度, 請寫成例如 45m、7h30m 或 90s</source>
        <translation>“%1” is not a valid duration; write for example 45m, 7h30m or 90s</translation>
    </message>
    <message>
        <source>「%1」不是有效的延後時間, 請寫成整分鐘, 例如 10m 或 1h30m</source>
        <translation>“%1” is not a valid postponement; write whole minutes, for example 10m or 1h30m</translation>
    </message>
    <message>
        <source>給的值太長 (最多 %1 個字元)</source>
        <translation>The value is too long (at most %1 characters)</translation>
    </message>
    <message>
        <source>「%1」太遠了, 最晚只能到 %2</source>
        <translation>“%1” is too far ahead; the latest possible is %2</translation>
    </message>
    <message>
        <source>「%1」已經過去了</source>
        <translation>“%1” has already passed</translation>
    </message>
    <message>
        <source>%1 在這一天因為調整夏令時間而不存在, 改在其後的第一刻 %2</source>
        <translation>%1 does not exist on this day because of a daylight saving change; using the first moment after it, %2</translation>
    </message>
    <message>
        <source>--shutdown-at, --shutdown-in, --alarm-at, --alarm-in, --postpone, --cancel 與 --status 一次只能給一個, 而且只能給一次</source>
        <translation>--shutdown-at, --shutdown-in, --alarm-at, --alarm-in, --postpone, --cancel and --status: give only one of them, and only once</translation>
    </message>
    <message>
        <source>--no-warning 只能配合 --shutdown-at 或 --shutdown-in</source>
        <translation>--no-warning goes only with --shutdown-at or --shutdown-in</translation>
    </message>
    <message>
        <source>多餘的參數: %1</source>
        <translation>Unexpected argument: %1</translation>
    </message>
    <message>
        <source>%1沒有在執行</source>
        <translation>%1 is not running</translation>
    </message>
    <message>
        <source>沒有執行中的排程可以延後</source>
        <translation>No running schedule to postpone</translation>
    </message>
    <message>
        <source>沒有可以開啟視窗的顯示器, 無法啟動%1</source>
        <translation>No display to open windows on; cannot start %1</translation>
    </message>
    <message>
        <source>沒有工作階段的 D-Bus, 無法與執行中的%1聯絡</source>
        <translation>No session D-Bus; cannot reach the running %1</translation>
    </message>
    <message>
        <source>執行中的%1沒有回應: %2</source>
        <translation>The running %1 does not answer: %2</translation>
    </message>
    <message>
        <source>工作階段 D-Bus 上%1的名稱被另一個程式佔用 (程序 %2: %3), 無法與%1聯絡</source>
        <translation>On the session D-Bus, the name of %1 is taken by another program (process %2: %3); cannot reach %1</translation>
    </message>
    <message>
        <source>無法在背景啟動%1</source>
        <translation>Cannot start %1 in the background</translation>
    </message>
    <message>
        <source>在背景啟動的%1還沒有回應就結束了</source>
        <translation>%1, started in the background, ended before it answered</translation>
    </message>
    <message>
        <source>在背景啟動的%1在 %2 秒內沒有回應</source>
        <translation>%1, started in the background, did not answer within %2 seconds</translation>
    </message>
    <message>
        <source>%1正在等待對話方塊的回答, 什麼都沒有變更</source>
        <translation>%1 is waiting for an answer in a dialog; nothing was changed</translation>
    </message>
    <message>
        <source>%1沒有執行這個指令, 原因顯示在它的視窗裡</source>
        <translation>%1 did not carry out this command; its window says why</translation>
    </message>
    <message>
        <source>排程: 執行中</source>
        <translation>Schedule: running</translation>
    </message>
    <message>
        <source>排程: 停止</source>
        <translation>Schedule: stopped</translation>
    </message>
    <message>
        <source>模式: %1</source>
        <translation>Mode: %1</translation>
    </message>
    <message>
        <source>沒有勾選</source>
        <translation>none ticked</translation>
    </message>
    <message>
        <source>目標: %1</source>
        <translation>Target: %1</translation>
    </message>
    <message>
        <source>剩餘: %1</source>
        <translation>Left: %1</translation>
    </message>
    <message>
        <source>定時關機</source>
        <comment>check box: the mode</comment>
        <translation>Shutdown</translation>
    </message>
    <message>
        <source>取消關機</source>
        <comment>countdown button</comment>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>延後 10 分鐘</source>
        <comment>countdown button</comment>
        <translation>Delay 10 min</translation>
    </message>
    <message>
        <source>立即關機</source>
        <comment>countdown button</comment>
        <translation>Shut down</translation>
    </message>
    <message>
        <source>下列變更無法儲存:</source>
        <translation>These changes could not be saved:</translation>
    </message>
    <message>
        <source>尚未關機</source>
        <translation>Shutdown on hold</translation>
    </message>
    <message>
        <source>仍要關機</source>
        <translation>Shut down</translation>
    </message>
    <message>
        <source>無法儲存的變更</source>
        <translation>changes that could not be saved</translation>
    </message>
    <message>
        <source>等待: %1</source>
        <translation>Waiting for: %1</translation>
    </message>
    <message>
        <source>是目錄</source>
        <translation>it is a folder</translation>
    </message>
    <message>
        <source>不是一般的檔案</source>
        <translation>it is not a regular file</translation>
    </message>
    <message>
        <source>結束狀態 %1</source>
        <translation>exit status %1</translation>
    </message>
    <message>
        <source>libmpv 無法啟動</source>
        <translation>libmpv could not start</translation>
    </message>
    <message>
        <source>程式庫裡沒有 %1</source>
        <translation>%1 is missing from the library</translation>
    </message>
    <message>
        <source>無效的日期或時間</source>
        <translation>Invalid date or time</translation>
    </message>
    <message>
        <source>記憶體不足</source>
        <translation>Out of memory</translation>
    </message>
    <message>
        <source>這個桌面只有 Wayland 顯示器, 要在上面開啟%1的視窗需要 qt6-wayland 套件, 請安裝它 (sudo apt install qt6-wayland)</source>
        <translation>This desktop has only a Wayland display; opening the windows of %1 there needs the qt6-wayland package. Please install it (sudo apt install qt6-wayland)</translation>
    </message>
</context>
</TS>
