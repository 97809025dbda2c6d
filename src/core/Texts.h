// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Every text the program shows, in one place. The program speaks Traditional
// Chinese; a few framework texts (error messages, the question box's
// buttons and title) stay English, as users of this program know them.
namespace Texts {

inline const QString AppTitle = QStringLiteral("定時關機程式");

// Main window
inline const QString MainCaption = QStringLiteral("定時關機");
inline const QString GroupCaption = QStringLiteral("關機設置");
inline const QString TimeCkBox = QStringLiteral("定時關機");
inline const QString MusicCkbox = QStringLiteral("音樂鬧鐘");
inline const QString CheckBox3 = QStringLiteral("關機前五分鐘提示!!");
inline const QString NoteCbk = QStringLiteral("便箋提示");
inline const QString ImgBtn4Hint = QStringLiteral("建立提醒事項清單表...");
inline const QString Recbk = QStringLiteral("音樂Repeat  ");
inline const QString MRand = QStringLiteral("隨機播放");
inline const QString MRandHint =
    QStringLiteral("音樂隨機播放: \r\n    必須有音樂清單才有作用嘿!!!");
inline const QString MListCbx = QStringLiteral("音樂清單  ");
inline const QString MListCbxHint = QStringLiteral("以音樂清單的方式播放音樂...");
inline const QString ImgBtn3Hint = QStringLiteral("建立音樂播放清單...");
inline const QString Button1 = QStringLiteral("迴圈測試");
inline const QString ImgBtn1 = QStringLiteral("讀檔");
inline const QString ImgBtn1Hint = QStringLiteral("開啟音樂檔...");
inline const QString Start = QStringLiteral("開始");
inline const QString Stop = QStringLiteral("停止");
inline const QString OpenDialogFilter = QStringLiteral(".mp3,*.wma|*.mp3;*.wma");
inline const QString OpenFileTitle = QStringLiteral("開啟舊檔");

// Window frame
inline const QString SystemMenuMinimise = QStringLiteral("最小化(&N)");
inline const QString SystemMenuClose = QStringLiteral("關閉(&C)");

// Tray and context menu
inline const QString MenuShow = QStringLiteral("顯示");
inline const QString MenuHide = QStringLiteral("隱藏");
inline const QString MenuAnimate = QStringLiteral("動畫");
inline const QString MenuShutDownNow = QStringLiteral("立即關機");
inline const QString MenuExit = QStringLiteral("離開");
// While a shutdown runs, and while music plays
inline const QString MenuPostpone = QStringLiteral("延後 10 分鐘");
inline const QString MenuCancelShutdown = QStringLiteral("取消關機");
inline const QString MenuStopMusic = QStringLiteral("停止音樂");
// The tray icon's tip
inline const QString& TrayHint = AppTitle;
// ... while something is in play: the title, then what comes, when and how
// long until, what a power-off waits for, what plays
inline const QString TipShutdown = QStringLiteral("關機");
inline const QString TipAlarm = QStringLiteral("鬧鐘");
inline const QString TipAtFormat = QStringLiteral("MM/dd HH:mm");
inline const QString TipLeft = QStringLiteral("剩 %1");
inline const QString TipSeconds = QStringLiteral("%1 秒");
inline const QString TipWaiting = QStringLiteral("等待「%1」");
inline const QString TipMore = QStringLiteral("等");
inline const QString TipPlaying = QStringLiteral("播放 %1");
inline const QString TipElided = QStringLiteral("…");

// Close query
inline const QString CloseQuery = QStringLiteral("是否確定離開?");
inline const QString CloseQueryTitle = QStringLiteral("關閉程式");

// Schedule
inline const QString NoModeTicked = QStringLiteral("定時關機 或 音樂鬧鐘沒有勾選喔");
inline const QString NoPlaylist = QStringLiteral("沒有音樂清單檔案或者清單檔案錯誤");

// Alarm player and playlist file
inline const QString NoMusicFileLoadFirst = QStringLiteral("沒有音樂檔喔!!請先讀檔嘿!!");
inline const QString NoMusicFile = QStringLiteral("沒有音樂檔喔!!");
inline const QString DefaultSound = QStringLiteral("default.wma");
inline const QString PlaylistFileName = QStringLiteral("Mlist.txt");
inline const QString NoMciDeviceOpen = QStringLiteral("No MCI device open");
inline const QString UnknownErrorCode = QStringLiteral("Unknown error code");
inline const QString CannotOpenFile = QStringLiteral("Cannot open file %1");
inline const QString CannotCreateFile = QStringLiteral("Cannot create file %1");
// Data files that are not what they should be; %1 is the path
inline const QString DataFileNotRegular =
    QStringLiteral("「%1」不是一般的檔案 (而是具名管道、通訊端或裝置), 程式不會開啟它!!");
inline const QString DataFileForeignLink =
    QStringLiteral("「%1」是符號連結, 但它指向的不是你自己的一般檔案, 程式不會寫入它!!");
// An alarm whose music could not play; %1 is what went wrong
inline const QString AlarmFellBack =
    QStringLiteral("鬧鐘音樂無法播放, 改為播放預設音樂。\r\n\r\n原因: %1");
inline const QString FileNotFound = QStringLiteral("找不到檔案 %1");
inline const QString CannotPlayFile = QStringLiteral("無法播放 %1: %2");
// Why a music file did not play; %1 is the file, %2 the library's words
inline const QString NotAMusicFile = QStringLiteral("%1 不是音樂檔, 無法播放 (%2)");
inline const QString PlayerStalled =
    QStringLiteral("讀取檔案沒有回應 (檔案所在的磁碟或網路位置停住了)");
inline const QString PlayerCrashed = QStringLiteral("播放程式意外結束");
inline const QString SoundOutputFailed = QStringLiteral("音效輸出無法使用 (%1)");
// Playlist entries that could not play; %1 lists them, one a line
inline const QString ListEntriesSkipped =
    QStringLiteral("音樂清單裡有無法播放的音樂, 已經跳過:\r\n%1");
inline const QString NothingInListPlays = QStringLiteral("音樂清單裡沒有一首可以播放:\r\n%1");
// The sound system went away while music played; %1 is its own words
inline const QString SoundOutputLost =
    QStringLiteral("音效輸出中斷了 (音效伺服器停止或重新啟動)。程式會一直重試, "
                   "聲音恢復時音樂會繼續播放。\r\n\r\n詳細: %1");
// Without libmpv; %1 says what sounds instead, %2 is the loader's words
inline const QString MusicNeedsLibmpv =
    QStringLiteral("播放音樂需要 libmpv2 套件, 請安裝它 (sudo apt install libmpv2)。%1"
                   "\r\n\r\n詳細: %2");
inline const QString AlarmToneInstead = QStringLiteral("鬧鐘改為播放系統的鬧鐘聲。");
// Not even the default sound plays; %1 is why
inline const QString AlarmToneForDefault =
    QStringLiteral("鬧鐘音樂和預設音樂都無法播放, 改為播放系統的鬧鐘聲。\r\n\r\n原因: %1");
// The status bar while the desktop's alarm sound rings
inline const QString AlarmToneName = QStringLiteral("系統鬧鐘聲");

// Notes and reminders
inline const QString NoteFileName = QStringLiteral("note.dat");
inline const QString NoteDueColumn = QStringLiteral("日期時間");
inline const QString NoteTitleColumn = QStringLiteral("標題");
inline const QString NoteContentColumn = QStringLiteral("內容");
inline const QString NoteFileMissing = QStringLiteral("沒有找到"); // followed by the path
inline const QString NoNotes = QStringLiteral("沒有便箋資料喔!!");
// Note entry dialog
inline const QString PageCaption = QStringLiteral("輸入便箋");
inline const QString PageTitleLabel = QStringLiteral("標題:  ");
inline const QString PageDateLabel = QStringLiteral("日期:  ");
inline const QString PageTimeLabel = QStringLiteral("時間:  ");
inline const QString PageContentLabel = QStringLiteral("內容:  ");
inline const QString PageSaveHint = QStringLiteral("存檔離開");
inline const QString DueInPast = QStringLiteral("設定的日期時間小於目前時間!!");
inline const QString BlankTitleOrContent = QStringLiteral("標題與內容不得為空白!!");
// Notebook
inline const QString NotebookCaption = QStringLiteral("便箋本");
inline const QString NoteGridHint = QStringLiteral("按下滑鼠右鍵, 可以新增, 刪除, 修改便箋");
inline const QString NoteAddHint = QStringLiteral("增加一筆便箋");
inline const QString NoteDeleteHint = QStringLiteral("刪除一筆便箋");
inline const QString NoteEditHint = QStringLiteral("編輯便箋...");
inline const QString NoteClearAll = QStringLiteral("清除所有");
inline const QString NoteSave = QStringLiteral("儲存離開");
inline const QString& NoteLeave = MenuExit;
inline const QString NoteAddItem = QStringLiteral("增加便箋");
inline const QString NoteDeleteItem = QStringLiteral("刪除便箋");
inline const QString NoteEditItem = QStringLiteral("編輯便箋");
inline const QString NoteDeleteQuestion = QStringLiteral("確定刪除嗎?");
inline const QString NoteClearAllQuestion = QStringLiteral("你確定要刪除所有記錄嗎?");
inline const QString NoteClearAllTitle = QStringLiteral("便箋記錄");
inline const QString NoteLeaveQuestion = QStringLiteral("確定要離開了嗎?");
// Changes not yet saved, saved by the program before it switches the machine
// off or ends the session itself, and told at the next start; %1 is a file,
// or the lines of what was saved, or why a save failed
inline const QString UnsavedLogName = QStringLiteral("saved-before-power-off.txt");
inline const QString SavedNotes = QStringLiteral("便箋本: %1");
inline const QString SavedPlaylist = QStringLiteral("音樂清單: %1");
inline const QString UnsavedWasSaved =
    QStringLiteral("程式上次關機或登出前, 自動儲存了還沒有儲存的變更:\r\n\r\n%1");
inline const QString UnsavedNotSaved = QStringLiteral("關機前無法儲存還沒有儲存的變更!!\r\n\r\n%1");
// Reminder window
inline const QString ReminderCaption = QStringLiteral("提醒事項");
inline const QString ReminderLabel1 = QStringLiteral("Label1");
inline const QString ReminderLabel2 = QStringLiteral("Label2");
// Note store (the record set's own errors); %1 is the file, %2 the reason
inline const QString StoreClosed =
    QStringLiteral("Operation is not allowed when the object is closed");
inline const QString StoreNoCurrentRecord =
    QStringLiteral("Either BOF or EOF is True, or the current record has been deleted. "
                   "Requested operation requires a current record");
inline const QString StoreNotEditing = QStringLiteral("Dataset not in edit or insert mode");
inline const QString StoreFieldNotFound = QStringLiteral("Field '%1' not found");
inline const QString StoreNotADateTime = QStringLiteral("'%1' is not a valid date and time");
inline const QString StoreBlob = QStringLiteral("(BLOB)");
inline const QString StoreFileNotFound = QStringLiteral("Cannot open file '%1': it does not exist");
inline const QString StoreFileUnreadable =
    QStringLiteral("Cannot open file '%1': it is not a readable notebook (%2)");
inline const QString StoreFileNotSaved = QStringLiteral("Cannot save file '%1' (%2)");
// Reasons an XML notebook does not read
inline const QString XmlErrorAt = QStringLiteral("line %1: %2");
inline const QString XmlNotANotebook = QStringLiteral("not a notebook document");
inline const QString XmlBadColumn = QStringLiteral("missing or bad column");
inline const QString XmlRowWidth = QStringLiteral("a row does not match the columns");
inline const QString XmlBadValue = QStringLiteral("bad <%1> value");
inline const QString XmlUnexpected = QStringLiteral("unexpected <%1>");

// Power-off that did not happen; %1 is the reason the system gave
inline const QString PowerOffFailed =
    QStringLiteral("無法關機, 電腦沒有關閉!!\r\n定時關機已經停止。\r\n\r\n原因: %1");
inline const QString PowerOffCanPowerOff = QStringLiteral("系統回報 CanPowerOff = %1");
inline const QString PowerActionFailed = QStringLiteral("無法執行您選擇的動作。\r\n%1");
// Why the system would not power off: one sentence leads, the system's own
// words follow as detail
inline const QString PowerNeedsPassword = QStringLiteral("關機需要輸入密碼。");
inline const QString PowerNotAllowed = QStringLiteral("系統不允許這個使用者關機。");
inline const QString PowerNotSupported = QStringLiteral("這台電腦不能由程式關機。");
inline const QString PowerNoLoginManager =
    QStringLiteral("無法連絡系統的登入管理員 (systemd-logind)。");
inline const QString PowerRefusedBySystem = QStringLiteral("系統拒絕關機。");
inline const QString PowerBlockedBy = QStringLiteral("下列程式正在阻止關機:");
inline const QString PowerBlocker = QStringLiteral("「%1」: %2");
inline const QString PowerDetail = QStringLiteral("詳細資料: %1");
// Said at 開始 when the system would not simply power off at the target
inline const QString PowerCheckChallenge =
    QStringLiteral("注意: 這個使用者關機需要輸入密碼。\r\n到了預定時間會出現要求密碼的視窗; "
                   "沒有人輸入密碼, 電腦就不會關機。");
inline const QString PowerCheckNo =
    QStringLiteral("注意: 系統不允許這個使用者關機, 到了預定時間電腦不會關機。");
inline const QString PowerCheckNa =
    QStringLiteral("注意: 這台電腦不能由程式關機, 到了預定時間電腦不會關機。");
inline const QString PowerCheckUnknown =
    QStringLiteral("注意: 無法向系統詢問能不能關機, 到了預定時間電腦可能不會關機。");
inline const QString PowerCheckRuns = QStringLiteral("定時關機仍然開始執行。");

// The last minute before a power-off
inline const QString CountdownCaption = QStringLiteral("即將關機");
inline const QString CountdownSeconds = QStringLiteral("將於 %1 秒後關機");
inline const QString CountdownWaiting = QStringLiteral("關機正在等待");
inline const QString CountdownPast = QStringLiteral("預定的關機時間已過");
inline const QString CountdownSlept = QStringLiteral("預定的關機時間在電腦睡眠時已過");
inline const QString& CountdownCancel = MenuCancelShutdown;
inline const QString& CountdownPostpone = MenuPostpone;
inline const QString& CountdownPowerNow = MenuShutDownNow;
// The date and time of the power-off below the count
inline const QString CountdownAtFormat = QStringLiteral("yyyy/MM/dd HH:mm:ss");

// Our own shut-down dialog, used where the desktop offers none
inline const QString ShutDownTitle = QStringLiteral("關閉電腦");
inline const QString ShutDownPrompt = QStringLiteral("您要電腦執行什麼動作?");
inline const QString ShutDownPowerOff = QStringLiteral("關機");
inline const QString ShutDownReboot = QStringLiteral("重新開機");
inline const QString ShutDownLogOut = QStringLiteral("登出");
inline const QString ShutDownCancel = QStringLiteral("取消");

// Message box buttons: the question box speaks English; every OK is Chinese
inline const QString ButtonYes = QStringLiteral("Yes");
inline const QString ButtonNo = QStringLiteral("No");
inline const QString QuestionTitle = QStringLiteral("Information");
inline const QString SystemOk = QStringLiteral("確定");
inline const QString SystemCancel = QStringLiteral("取消");

// Framework errors
inline const QString NotAnInteger = QStringLiteral("'%1' is not a valid integer value");
inline const QString ListIndexOutOfBounds = QStringLiteral("List index out of bounds (%1)");
inline const QString UnexpectedError = QStringLiteral("Unexpected error: %1");
inline const QString ResourceNotFound = QStringLiteral("Resource %1 not found");

// Playlist editor
inline const QString MListCaption = QStringLiteral("音樂清單");
inline const QString MListLoad = QStringLiteral("讀入目錄");
inline const QString MListClear = QStringLiteral("清除清單");
inline const QString& MListSave = NoteSave;
inline const QString& MListLeave = MenuExit;
inline const QString MListAdd = QStringLiteral("增加");
inline const QString MListRemove = QStringLiteral("移除");
inline const QString MListFilter = QStringLiteral("*.mp3,*.wma|*.mp3;*.wma");
// Folder import window
inline const QString& LoadDirCaption = MListLoad;
inline const QString MusicFileMask = QStringLiteral("*.mp3;*.wma");
inline const QString NoMusicInFolder = QStringLiteral("目錄沒有音樂檔!!!");
inline const QString& LoadDirOk = SystemOk;
inline const QString& LoadDirCancel = SystemCancel;
// A folder the window cannot read; %1 the folder, %2 the system's reason
inline const QString FolderUnreadable = QStringLiteral("無法讀取目錄「%1」: %2");
// "確定" waited in vain for a folder on a slow or dead disk
inline const QString FolderStillReading =
    QStringLiteral("目錄「%1」還沒有讀完, 請稍後再按「%2」。").arg(QStringLiteral("%1"), SystemOk);
// Files left out of the list, one full path a line in %1
inline const QString NamesNotHeld =
    QStringLiteral("下列檔案的名稱含有分號 (;) 或換行, 音樂清單無法記下, 沒有加入:\n%1");
inline const QString FilesGone = QStringLiteral("下列檔案已經不在了, 沒有加入:\n%1");
// More names than a message shows; %1 how many more
inline const QString AndMoreFiles = QStringLiteral("... 另外還有 %1 個檔案");
// A name the file dialog could not give back as it is on disk; %1 the folder
inline const QString NameNotKept =
    QStringLiteral(
        "目錄「%1」裡這個檔案的名稱無法照原樣保留, 沒有加入。請用「%2」加入這個目錄的音樂。")
        .arg(QStringLiteral("%1"), MListLoad);
// Notification popup: what a popup shows until it is given its own texts
inline const QString PopupText = QStringLiteral("text");
inline const QString PopupTitle = QStringLiteral("title");

// Five-minute warning
inline const QString WarningTitle = QStringLiteral("警告!!!    ");
inline const QString WarningText = QStringLiteral("再五分鐘, 就要關機囉^^\"");

// Command line; %1 is the value given. Built from the texts above, which
// are defined first in every file that includes this one.
inline const QString CliDescription =
    QStringLiteral(
        "%1: 在指定的時間關機或播放鬧鐘音樂, 並提醒到期的便箋。\n"
        "不加選項時開啟程式; 程式已經在執行時, 把它的視窗帶到最前面。\n"
        "下面的指令交給執行中的程式 (沒有時先在背景開啟它), 就像在它的視窗裡設定日期時間、"
        "勾選並按下「%2」或「%3」一樣。\n"
        "時間是本地時間: YYYY-MM-DD HH:MM:SS, 或 HH:MM (今天或明天的這個時間)。"
        "時間長度寫成 45m、7h30m 或 90s, 只寫數字是分鐘。\n"
        "結束狀態: 0 成功, 1 程式沒有執行這個指令, 2 值或選項錯誤。")
        .arg(AppTitle, Start, Stop);
inline const QString CliTimeValue = QStringLiteral("YYYY-MM-DD HH:MM:SS|HH:MM");
inline const QString CliSpanValue = QStringLiteral("45m|7h30m");
inline const QString CliShutdownAt =
    QStringLiteral("在這個時間關機: 設定日期與時間, 勾選「%1」與「%2」, 按「%3」。")
        .arg(TimeCkBox, CheckBox3, Start);
inline const QString CliShutdownIn = QStringLiteral("過這段時間後關機, 其餘同 --shutdown-at。");
inline const QString CliAlarmAt =
    QStringLiteral("在這個時間播放鬧鐘音樂: 設定日期與時間, 勾選「%1」, 按「%2」。")
        .arg(MusicCkbox, Start);
inline const QString CliAlarmIn = QStringLiteral("過這段時間後播放鬧鐘音樂, 其餘同 --alarm-at。");
inline const QString CliNoWarning =
    QStringLiteral("配合 --shutdown-at 或 --shutdown-in: 不勾選「%1」。").arg(CheckBox3);
inline const QString CliPostpone =
    QStringLiteral("把執行中的關機或鬧鐘延後這段時間 (整分鐘; "
                   "目標已過時從現在算起)。沒有排程在執行時結束狀態為 1。");
inline const QString CliCancel =
    QStringLiteral("停止執行中的排程 (按「%1」), 程式正等待對話方塊的回答時也可以。").arg(Stop);
inline const QString CliStatus = QStringLiteral("顯示排程是否執行, 它的模式、目標與剩餘時間。");
inline const QString CliHidden =
    QStringLiteral("啟動時不顯示視窗, 只在通知區域 (沒有通知區域時縮到最小); 給登入時自動啟動用。");
inline const QString CliBadTime =
    QStringLiteral("「%1」不是有效的日期時間, 請寫成 YYYY-MM-DD HH:MM:SS 或 HH:MM");
inline const QString CliBadSpan =
    QStringLiteral("「%1」不是有效的時間長度, 請寫成例如 45m、7h30m 或 90s");
inline const QString CliBadPostpone =
    QStringLiteral("「%1」不是有效的延後時間, 請寫成整分鐘, 例如 10m 或 1h30m");
inline const QString CliTooLong = QStringLiteral("給的值太長 (最多 %1 個字元)");
inline const QString CliPastTime = QStringLiteral("「%1」已經過去了");
inline const QString CliSkippedTime =
    QStringLiteral("%1 在這一天因為調整夏令時間而不存在, 改在其後的第一刻 %2");
inline const QString CliOneCommand =
    QStringLiteral("--shutdown-at, --shutdown-in, --alarm-at, --alarm-in, --postpone, --cancel 與 "
                   "--status 一次只能給一個, 而且只能給一次");
inline const QString CliNoWarningAlone =
    QStringLiteral("--no-warning 只能配合 --shutdown-at 或 --shutdown-in");
inline const QString CliUnexpected = QStringLiteral("多餘的參數: %1");
inline const QString CliNotRunning = AppTitle + QStringLiteral("沒有在執行");
inline const QString CliNothingToPostpone = QStringLiteral("沒有執行中的排程可以延後");
inline const QString CliNoDisplay = QStringLiteral("沒有可以開啟視窗的顯示器, 無法啟動") + AppTitle;
inline const QString CliNoBus =
    QStringLiteral("沒有工作階段的 D-Bus, 無法與執行中的%1聯絡").arg(AppTitle);
inline const QString CliNoAnswer =
    QStringLiteral("執行中的") + AppTitle + QStringLiteral("沒有回應: %1");
inline const QString CliForeign =
    QStringLiteral("工作階段 D-Bus 上%1的名稱被另一個程式佔用 (程序 %2: %3), 無法與%1聯絡")
        .arg(AppTitle);
inline const QString CliNotStarted = QStringLiteral("無法在背景啟動") + AppTitle;
inline const QString CliStartEnded =
    QStringLiteral("在背景啟動的") + AppTitle + QStringLiteral("還沒有回應就結束了");
inline const QString CliStartSilent =
    QStringLiteral("在背景啟動的") + AppTitle + QStringLiteral("在 %1 秒內沒有回應");
inline const QString CliBusy = AppTitle + QStringLiteral("正在等待對話方塊的回答, 什麼都沒有變更");
inline const QString CliRefused =
    AppTitle + QStringLiteral("沒有執行這個指令, 原因顯示在它的視窗裡");
// Keeping the desktop awake while the schedule runs: the mode and the
// target's time, as the desktop lists the reason.
inline const QString AwakeReason = QStringLiteral("%1 %2");
// --status
inline const QString StatusRunning = QStringLiteral("排程: 執行中");
inline const QString StatusStopped = QStringLiteral("排程: 停止");
inline const QString StatusMode = QStringLiteral("模式: %1");
inline const QString StatusNoMode = QStringLiteral("沒有勾選");
inline const QString StatusTarget = QStringLiteral("目標: %1");
inline const QString StatusLeft = QStringLiteral("剩餘: %1");

} // namespace Texts
