<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>Texts</name>
    <message>
        <source>定時關機程式</source>
        <translation>定时关机程序</translation>
    </message>
    <message>
        <source>定時關機</source>
        <translation>定时关机</translation>
    </message>
    <message>
        <source>關機設置</source>
        <translation>关机设置</translation>
    </message>
    <message>
        <source>音樂鬧鐘</source>
        <translation>音乐闹钟</translation>
    </message>
    <message>
        <source>關機前五分鐘提示!!</source>
        <translation>关机前五分钟提示!!</translation>
    </message>
    <message>
        <source>便箋提示</source>
        <translation>便笺提示</translation>
    </message>
    <message>
        <source>建立提醒事項清單表...</source>
        <translation>建立提醒事项列表...</translation>
    </message>
    <message>
        <source>音樂Repeat  </source>
        <translation>音乐循环  </translation>
    </message>
    <message>
        <source>隨機播放</source>
        <translation>随机播放</translation>
    </message>
    <message>
        <source>音樂隨機播放: <byte value="xd"/>
    必須有音樂清單才有作用嘿!!!</source>
        <translation>音乐随机播放: <byte value="xd"/>
    必须有音乐列表才有作用哦!!!</translation>
    </message>
    <message>
        <source>音樂清單  </source>
        <translation>音乐列表  </translation>
    </message>
    <message>
        <source>以音樂清單的方式播放音樂...</source>
        <translation>以音乐列表的方式播放音乐...</translation>
    </message>
    <message>
        <source>建立音樂播放清單...</source>
        <translation>建立音乐播放列表...</translation>
    </message>
    <message>
        <source>迴圈測試</source>
        <translation>循环测试</translation>
    </message>
    <message>
        <source>讀檔</source>
        <translation>打开</translation>
    </message>
    <message>
        <source>開啟音樂檔...</source>
        <translation>打开音乐文件...</translation>
    </message>
    <message>
        <source>開始</source>
        <translation>开始</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>開啟舊檔</source>
        <translation>打开文件</translation>
    </message>
    <message>
        <source>最小化(&amp;N)</source>
        <translation>最小化(&amp;N)</translation>
    </message>
    <message>
        <source>關閉(&amp;C)</source>
        <translation>关闭(&amp;C)</translation>
    </message>
    <message>
        <source>顯示</source>
        <translation>显示</translation>
    </message>
    <message>
        <source>隱藏</source>
        <translation>隐藏</translation>
    </message>
    <message>
        <source>動畫</source>
        <translation>动画</translation>
    </message>
    <message>
        <source>立即關機</source>
        <translation>立即关机</translation>
    </message>
    <message>
        <source>離開</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>延後 10 分鐘</source>
        <translation>推迟 10 分钟</translation>
    </message>
    <message>
        <source>取消關機</source>
        <translation>取消关机</translation>
    </message>
    <message>
        <source>停止音樂</source>
        <translation>停止音乐</translation>
    </message>
    <message>
        <source>關機</source>
        <comment>tip: the mode</comment>
        <translation>关机</translation>
    </message>
    <message>
        <source>鬧鐘</source>
        <translation>闹钟</translation>
    </message>
    <message>
        <source>剩 %1</source>
        <translation>剩 %1</translation>
    </message>
    <message>
        <source>%1 秒</source>
        <translation>%1 秒</translation>
    </message>
    <message>
        <source>等待「%1」</source>
        <translation>等待“%1”</translation>
    </message>
    <message>
        <source>等</source>
        <translation>等</translation>
    </message>
    <message>
        <source>播放 %1</source>
        <translation>播放 %1</translation>
    </message>
    <message>
        <source>是否確定離開?</source>
        <translation>是否确定退出?</translation>
    </message>
    <message>
        <source>關閉程式</source>
        <translation>关闭程序</translation>
    </message>
    <message>
        <source>定時關機 或 音樂鬧鐘沒有勾選喔</source>
        <translation>定时关机 或 音乐闹钟没有勾选哦</translation>
    </message>
    <message>
        <source>沒有音樂清單檔案或者清單檔案錯誤</source>
        <translation>没有音乐列表文件或者列表文件错误</translation>
    </message>
    <message>
        <source>沒有音樂檔喔!!請先讀檔嘿!!</source>
        <translation>没有音乐文件哦!!请先打开文件吧!!</translation>
    </message>
    <message>
        <source>沒有音樂檔喔!!</source>
        <translation>没有音乐文件哦!!</translation>
    </message>
    <message>
        <source>沒有開啟的播放裝置</source>
        <translation>没有打开的播放设备</translation>
    </message>
    <message>
        <source>不明的錯誤碼</source>
        <translation>未知的错误代码</translation>
    </message>
    <message>
        <source>無法開啟檔案 %1</source>
        <translation>无法打开文件 %1</translation>
    </message>
    <message>
        <source>無法建立檔案 %1</source>
        <translation>无法创建文件 %1</translation>
    </message>
    <message>
        <source>「%1」不是一般的檔案 (而是具名管道、通訊端或裝置), 程式不會開啟它!!</source>
        <translation>“%1”不是普通文件 (而是命名管道、套接字或设备), 程序不会打开它!!</translation>
    </message>
    <message>
        <source>「%1」是符號連結, 但它指向的不是你自己的一般檔案, 程式不會寫入它!!</source>
        <translation>“%1”是符号链接, 但它指向的不是你自己的普通文件, 程序不会写入它!!</translation>
    </message>
    <message>
        <source>鬧鐘音樂無法播放, 改為播放預設音樂。<byte value="xd"/>
<byte value="xd"/>
原因: %1</source>
        <translation>闹钟音乐无法播放, 改为播放默认音乐。<byte value="xd"/>
<byte value="xd"/>
原因: %1</translation>
    </message>
    <message>
        <source>找不到檔案 %1</source>
        <translation>找不到文件 %1</translation>
    </message>
    <message>
        <source>無法播放 %1: %2</source>
        <translation>无法播放 %1: %2</translation>
    </message>
    <message>
        <source>%1 不是音樂檔, 無法播放 (%2)</source>
        <translation>%1 不是音乐文件, 无法播放 (%2)</translation>
    </message>
    <message>
        <source>讀取檔案沒有回應 (檔案所在的磁碟或網路位置停住了)</source>
        <translation>读取文件没有响应 (文件所在的磁盘或网络位置卡住了)</translation>
    </message>
    <message>
        <source>播放程式意外停止</source>
        <translation>播放程序意外停止</translation>
    </message>
    <message>
        <source>音效輸出無法使用 (%1)</source>
        <translation>音频输出无法使用 (%1)</translation>
    </message>
    <message>
        <source>音樂清單裡有無法播放的音樂, 已經跳過:<byte value="xd"/>
%1</source>
        <translation>音乐列表里有无法播放的音乐, 已经跳过:<byte value="xd"/>
%1</translation>
    </message>
    <message>
        <source>音樂清單裡沒有一首可以播放:<byte value="xd"/>
%1</source>
        <translation>音乐列表里没有一首可以播放:<byte value="xd"/>
%1</translation>
    </message>
    <message>
        <source>音效輸出中斷了 (音效伺服器停止或重新啟動)。程式會一直重試, 聲音恢復時音樂會繼續播放。<byte value="xd"/>
<byte value="xd"/>
詳細: %1</source>
        <translation>音频输出中断了 (音频服务器停止或重新启动)。程序会一直重试, 声音恢复时音乐会继续播放。<byte value="xd"/>
<byte value="xd"/>
详细信息: %1</translation>
    </message>
    <message>
        <source>播放音樂需要 libmpv2 套件, 請安裝它 (sudo apt install libmpv2)。%1<byte value="xd"/>
<byte value="xd"/>
詳細: %2</source>
        <translation>播放音乐需要 libmpv2 软件包, 请安装它 (sudo apt install libmpv2)。%1<byte value="xd"/>
<byte value="xd"/>
详细信息: %2</translation>
    </message>
    <message>
        <source>鬧鐘改為播放系統的鬧鐘聲。</source>
        <translation>闹钟改为播放系统的闹钟声。</translation>
    </message>
    <message>
        <source>鬧鐘音樂和預設音樂都無法播放, 改為播放系統的鬧鐘聲。<byte value="xd"/>
<byte value="xd"/>
原因: %1</source>
        <translation>闹钟音乐和默认音乐都无法播放, 改为播放系统的闹钟声。<byte value="xd"/>
<byte value="xd"/>
原因: %1</translation>
    </message>
    <message>
        <source>系統鬧鐘聲</source>
        <translation>系统闹钟声</translation>
    </message>
    <message>
        <source>日期時間</source>
        <comment>grid header</comment>
        <translation>日期时间</translation>
    </message>
    <message>
        <source>標題</source>
        <comment>grid header</comment>
        <translation>标题</translation>
    </message>
    <message>
        <source>內容</source>
        <comment>grid header</comment>
        <translation>内容</translation>
    </message>
    <message>
        <source>沒有找到%1</source>
        <translation>没有找到%1</translation>
    </message>
    <message>
        <source>沒有便箋資料喔!!</source>
        <translation>没有便笺数据哦!!</translation>
    </message>
    <message>
        <source>輸入便箋</source>
        <translation>输入便笺</translation>
    </message>
    <message>
        <source>標題:  </source>
        <translation>标题:  </translation>
    </message>
    <message>
        <source>日期:  </source>
        <translation>日期:  </translation>
    </message>
    <message>
        <source>時間:  </source>
        <translation>时间:  </translation>
    </message>
    <message>
        <source>內容:  </source>
        <translation>内容:  </translation>
    </message>
    <message>
        <source>存檔離開</source>
        <translation>保存退出</translation>
    </message>
    <message>
        <source>設定的日期時間小於目前時間!!</source>
        <translation>设置的日期时间早于当前时间!!</translation>
    </message>
    <message>
        <source>標題與內容不得為空白!!</source>
        <translation>标题与内容不能为空!!</translation>
    </message>
    <message>
        <source>便箋本</source>
        <translation>便笺本</translation>
    </message>
    <message>
        <source>按下滑鼠右鍵, 可以新增, 刪除, 修改便箋</source>
        <translation>单击鼠标右键, 可以新建, 删除, 修改便笺</translation>
    </message>
    <message>
        <source>增加一筆便箋</source>
        <translation>新建一条便笺</translation>
    </message>
    <message>
        <source>刪除一筆便箋</source>
        <translation>删除一条便笺</translation>
    </message>
    <message>
        <source>編輯便箋...</source>
        <translation>编辑便笺...</translation>
    </message>
    <message>
        <source>清除所有</source>
        <translation>全部清除</translation>
    </message>
    <message>
        <source>儲存離開</source>
        <translation>保存退出</translation>
    </message>
    <message>
        <source>增加便箋</source>
        <translation>新建便笺</translation>
    </message>
    <message>
        <source>刪除便箋</source>
        <translation>删除便笺</translation>
    </message>
    <message>
        <source>編輯便箋</source>
        <translation>编辑便笺</translation>
    </message>
    <message>
        <source>確定刪除嗎?</source>
        <translation>确定删除吗?</translation>
    </message>
    <message>
        <source>你確定要刪除所有記錄嗎?</source>
        <translation>你确定要删除所有记录吗?</translation>
    </message>
    <message>
        <source>便箋記錄</source>
        <translation>便笺记录</translation>
    </message>
    <message>
        <source>確定要離開了嗎?</source>
        <translation>确定要退出了吗?</translation>
    </message>
    <message>
        <source>便箋本: %1</source>
        <translation>便笺本: %1</translation>
    </message>
    <message>
        <source>音樂清單: %1</source>
        <translation>音乐列表: %1</translation>
    </message>
    <message>
        <source>程式上次關機或登出前, 自動儲存了還沒有儲存的變更:<byte value="xd"/>
<byte value="xd"/>
%1</source>
        <translation>程序上次关机或注销前, 自动保存了尚未保存的更改:<byte value="xd"/>
<byte value="xd"/>
%1</translation>
    </message>
    <message>
        <source>關機前無法儲存還沒有儲存的變更!!<byte value="xd"/>
<byte value="xd"/>
%1</source>
        <translation>关机前无法保存尚未保存的更改!!<byte value="xd"/>
<byte value="xd"/>
%1</translation>
    </message>
    <message>
        <source>提醒事項</source>
        <translation>提醒事项</translation>
    </message>
    <message>
        <source>資料集已經關閉, 不能執行這個動作</source>
        <translation>数据集已经关闭, 不能执行这个操作</translation>
    </message>
    <message>
        <source>沒有目前的記錄 (已在開頭之前或結尾之後, 或記錄已經刪除), 這個動作需要目前的記錄</source>
        <translation>没有当前记录 (已在开头之前或结尾之后, 或记录已经删除), 这个操作需要当前记录</translation>
    </message>
    <message>
        <source>資料集不在編輯或新增狀態</source>
        <translation>数据集不在编辑或新增状态</translation>
    </message>
    <message>
        <source>找不到欄位「%1」</source>
        <translation>找不到字段“%1”</translation>
    </message>
    <message>
        <source>「%1」不是有效的日期時間</source>
        <translation>“%1”不是有效的日期时间</translation>
    </message>
    <message>
        <source>無法開啟檔案「%1」: 檔案不存在</source>
        <translation>无法打开文件“%1”: 文件不存在</translation>
    </message>
    <message>
        <source>無法開啟檔案「%1」: 它不是可以讀取的便箋本 (%2)</source>
        <translation>无法打开文件“%1”: 它不是可以读取的便笺本 (%2)</translation>
    </message>
    <message>
        <source>無法儲存檔案「%1」 (%2)</source>
        <translation>无法保存文件“%1” (%2)</translation>
    </message>
    <message>
        <source>無法關機, 電腦沒有關閉!!<byte value="xd"/>
定時關機已經停止。<byte value="xd"/>
<byte value="xd"/>
原因: %1</source>
        <translation>无法关机, 电脑没有关闭!!<byte value="xd"/>
定时关机已经停止。<byte value="xd"/>
<byte value="xd"/>
原因: %1</translation>
    </message>
    <message>
        <source>系統回報 CanPowerOff = %1</source>
        <translation>系统返回 CanPowerOff = %1</translation>
    </message>
    <message>
        <source>無法執行您選擇的動作。<byte value="xd"/>
%1</source>
        <translation>无法执行您选择的操作。<byte value="xd"/>
%1</translation>
    </message>
    <message>
        <source>關機需要輸入密碼。</source>
        <translation>关机需要输入密码。</translation>
    </message>
    <message>
        <source>系統不允許這個使用者關機。</source>
        <translation>系统不允许该用户关机。</translation>
    </message>
    <message>
        <source>這台電腦不能由程式關機。</source>
        <translation>这台电脑不能由程序关机。</translation>
    </message>
    <message>
        <source>無法連絡系統的登入管理員 (systemd-logind)。</source>
        <translation>无法联系系统的登录管理器 (systemd-logind)。</translation>
    </message>
    <message>
        <source>系統拒絕關機。</source>
        <translation>系统拒绝关机。</translation>
    </message>
    <message>
        <source>下列程式正在阻止關機:</source>
        <translation>下列程序正在阻止关机:</translation>
    </message>
    <message>
        <source>「%1」: %2</source>
        <translation>“%1”: %2</translation>
    </message>
    <message>
        <source>詳細資料: %1</source>
        <translation>详细信息: %1</translation>
    </message>
    <message>
        <source>注意: 這個使用者關機需要輸入密碼。<byte value="xd"/>
到了預定時間會出現要求密碼的視窗; 沒有人輸入密碼, 電腦就不會關機。</source>
        <translation>注意: 该用户关机需要输入密码。<byte value="xd"/>
到了预定时间会出现要求密码的窗口; 没有人输入密码, 电脑就不会关机。</translation>
    </message>
    <message>
        <source>注意: 系統不允許這個使用者關機, 到了預定時間電腦不會關機。</source>
        <translation>注意: 系统不允许该用户关机, 到了预定时间电脑不会关机。</translation>
    </message>
    <message>
        <source>注意: 這台電腦不能由程式關機, 到了預定時間電腦不會關機。</source>
        <translation>注意: 这台电脑不能由程序关机, 到了预定时间电脑不会关机。</translation>
    </message>
    <message>
        <source>注意: 無法向系統詢問能不能關機, 到了預定時間電腦可能不會關機。</source>
        <translation>注意: 无法向系统询问能否关机, 到了预定时间电脑可能不会关机。</translation>
    </message>
    <message>
        <source>定時關機仍然開始執行。</source>
        <translation>定时关机仍然开始执行。</translation>
    </message>
    <message>
        <source>即將關機</source>
        <translation>即将关机</translation>
    </message>
    <message>
        <source>將於 %1 秒後關機</source>
        <translation>将于 %1 秒后关机</translation>
    </message>
    <message>
        <source>關機正在等待</source>
        <translation>关机正在等待</translation>
    </message>
    <message>
        <source>預定的關機時間已過</source>
        <translation>预定的关机时间已过</translation>
    </message>
    <message>
        <source>預定的關機時間在電腦睡眠時已過</source>
        <translation>预定的关机时间在电脑睡眠时已过</translation>
    </message>
    <message>
        <source>關閉電腦</source>
        <translation>关闭电脑</translation>
    </message>
    <message>
        <source>您要電腦執行什麼動作?</source>
        <translation>您要电脑执行什么操作?</translation>
    </message>
    <message>
        <source>關機</source>
        <comment>shut-down dialog: the action</comment>
        <translation>关机</translation>
    </message>
    <message>
        <source>重新開機</source>
        <translation>重新启动</translation>
    </message>
    <message>
        <source>登出</source>
        <translation>注销</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>是</source>
        <translation>是</translation>
    </message>
    <message>
        <source>否</source>
        <translation>否</translation>
    </message>
    <message>
        <source>資訊</source>
        <translation>信息</translation>
    </message>
    <message>
        <source>確定</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>「%1」不是有效的整數</source>
        <translation>“%1”不是有效的整数</translation>
    </message>
    <message>
        <source>清單索引超出範圍 (%1)</source>
        <translation>列表索引超出范围 (%1)</translation>
    </message>
    <message>
        <source>未預期的錯誤: %1</source>
        <translation>意外错误: %1</translation>
    </message>
    <message>
        <source>找不到資源 %1</source>
        <translation>找不到资源 %1</translation>
    </message>
    <message>
        <source>音樂清單</source>
        <translation>音乐列表</translation>
    </message>
    <message>
        <source>讀入目錄</source>
        <translation>导入目录</translation>
    </message>
    <message>
        <source>清除清單</source>
        <translation>清除列表</translation>
    </message>
    <message>
        <source>增加</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>移除</source>
        <translation>移除</translation>
    </message>
    <message>
        <source>目錄沒有音樂檔!!!</source>
        <translation>目录中没有音乐文件!!!</translation>
    </message>
    <message>
        <source>無法讀取目錄「%1」: %2</source>
        <translation>无法读取目录“%1”: %2</translation>
    </message>
    <message>
        <source>目錄「%1」還沒有讀完, 請稍後再按「%2」。</source>
        <translation>目录“%1”还没有读完, 请稍后再按“%2”。</translation>
    </message>
    <message>
        <source>下列檔案的名稱含有分號 (;) 或換行, 音樂清單無法記下, 沒有加入:
%1</source>
        <translation>下列文件的名称含有分号 (;) 或换行符, 音乐列表无法记录, 没有添加:
%1</translation>
    </message>
    <message>
        <source>下列檔案已經不在了, 沒有加入:
%1</source>
        <translation>下列文件已经不存在了, 没有添加:
%1</translation>
    </message>
    <message>
        <source>... 另外還有 %1 個檔案</source>
        <translation>... 另外还有 %1 个文件</translation>
    </message>
    <message>
        <source>目錄「%1」裡這個檔案的名稱無法照原樣保留, 沒有加入。請用「%2」加入這個目錄的音樂。</source>
        <translation>目录“%1”里这个文件的名称无法按原样保留, 没有添加。请用“%2”添加这个目录的音乐。</translation>
    </message>
    <message>
        <source>警告!!!    </source>
        <translation>警告!!!    </translation>
    </message>
    <message>
        <source>再五分鐘, 就要關機囉^^&quot;</source>
        <translation>再五分钟, 就要关机啦^^&quot;</translation>
    </message>
    <message>
        <source>%1: 在指定的時間關機或播放鬧鐘音樂, 並提醒到期的便箋。
不加選項時開啟程式; 程式已經在執行時, 把它的視窗帶到最前面。
下面的指令交給執行中的程式 (沒有時先在背景開啟它), 就像在它的視窗裡設定日期時間、勾選並按下「%2」或「%3」一樣。
時間是本地時間: YYYY-MM-DD HH:MM:SS, 或 HH:MM (今天或明天的這個時間)。時間長度寫成 45m、7h30m 或 90s, 只寫數字是分鐘。
結束狀態: 0 成功, 1 程式沒有執行這個指令, 2 值或選項錯誤。</source>
        <translation>%1: 在指定的时间关机或播放闹钟音乐, 并提醒到期的便笺。
不加选项时打开程序; 程序已经在运行时, 把它的窗口调到最前面。
下面的命令交给正在运行的程序 (没有时先在后台启动它), 就像在它的窗口里设置日期时间、勾选并按下“%2”或“%3”一样。
时间是本地时间: YYYY-MM-DD HH:MM:SS, 或 HH:MM (今天或明天的这个时间)。时长写成 45m、7h30m 或 90s, 只写数字表示分钟。
退出状态: 0 成功, 1 程序没有执行这个命令, 2 值或选项错误。</translation>
    </message>
    <message>
        <source>在這個時間關機: 設定日期與時間, 勾選「%1」與「%2」, 按「%3」。</source>
        <translation>在这个时间关机: 设置日期与时间, 勾选“%1”与“%2”, 按“%3”。</translation>
    </message>
    <message>
        <source>過這段時間後關機, 其餘同 --shutdown-at。</source>
        <translation>过这段时间后关机, 其余同 --shutdown-at。</translation>
    </message>
    <message>
        <source>在這個時間播放鬧鐘音樂: 設定日期與時間, 勾選「%1」, 按「%2」。</source>
        <translation>在这个时间播放闹钟音乐: 设置日期与时间, 勾选“%1”, 按“%2”。</translation>
    </message>
    <message>
        <source>過這段時間後播放鬧鐘音樂, 其餘同 --alarm-at。</source>
        <translation>过这段时间后播放闹钟音乐, 其余同 --alarm-at。</translation>
    </message>
    <message>
        <source>配合 --shutdown-at 或 --shutdown-in: 不勾選「%1」。</source>
        <translation>配合 --shutdown-at 或 --shutdown-in: 不勾选“%1”。</translation>
    </message>
    <message>
        <source>把執行中的關機或鬧鐘延後這段時間 (整分鐘; 目標已過時從現在算起)。沒有排程在執行時結束狀態為 1。</source>
        <translation>把正在运行的关机或闹钟推迟这段时间 (整分钟; 目标已过时从现在算起)。没有计划在运行时退出状态为 1。</translation>
    </message>
    <message>
        <source>停止執行中的排程 (按「%1」), 程式正等待對話方塊的回答時也可以。</source>
        <translation>停止正在运行的计划 (按“%1”), 程序正在等待对话框的回答时也可以。</translation>
    </message>
    <message>
        <source>顯示排程是否執行, 它的模式、目標與剩餘時間。</source>
        <translation>显示计划是否在运行, 它的模式、目标与剩余时间。</translation>
    </message>
    <message>
        <source>啟動時不顯示視窗, 只在通知區域 (沒有通知區域時縮到最小); 給登入時自動啟動用。</source>
        <translation>启动时不显示窗口, 只在通知区域 (没有通知区域时最小化); 供登录时自动启动使用。</translation>
    </message>
    <message>
        <source>「%1」不是有效的日期時間, 請寫成 YYYY-MM-DD HH:MM:SS 或 HH:MM</source>
        <translation>“%1”不是有效的日期时间, 请写成 YYYY-MM-DD HH:MM:SS 或 HH:MM</translation>
    </message>
    <message>
        <source>「%1」不是有效的時間長度, 請寫成例如 45m、7h30m 或 90s</source>
        <translation>“%1”不是有效的时长, 请写成例如 45m、7h30m 或 90s</translation>
    </message>
    <message>
        <source>「%1」不是有效的延後時間, 請寫成整分鐘, 例如 10m 或 1h30m</source>
        <translation>“%1”不是有效的推迟时间, 请写成整分钟, 例如 10m 或 1h30m</translation>
    </message>
    <message>
        <source>給的值太長 (最多 %1 個字元)</source>
        <translation>给的值太长 (最多 %1 个字符)</translation>
    </message>
    <message>
        <source>「%1」太遠了, 最晚只能到 %2</source>
        <translation>“%1”太远了，最晚只能到 %2</translation>
    </message>
    <message>
        <source>「%1」已經過去了</source>
        <translation>“%1”已经过去了</translation>
    </message>
    <message>
        <source>%1 在這一天因為調整夏令時間而不存在, 改在其後的第一刻 %2</source>
        <translation>%1 在这一天因为夏令时调整而不存在, 改在其后的第一刻 %2</translation>
    </message>
    <message>
        <source>--shutdown-at, --shutdown-in, --alarm-at, --alarm-in, --postpone, --cancel 與 --status 一次只能給一個, 而且只能給一次</source>
        <translation>--shutdown-at, --shutdown-in, --alarm-at, --alarm-in, --postpone, --cancel 与 --status 一次只能给一个, 而且只能给一次</translation>
    </message>
    <message>
        <source>--no-warning 只能配合 --shutdown-at 或 --shutdown-in</source>
        <translation>--no-warning 只能配合 --shutdown-at 或 --shutdown-in</translation>
    </message>
    <message>
        <source>多餘的參數: %1</source>
        <translation>多余的参数: %1</translation>
    </message>
    <message>
        <source>%1沒有在執行</source>
        <translation>%1没有在运行</translation>
    </message>
    <message>
        <source>沒有執行中的排程可以延後</source>
        <translation>没有正在运行的计划可以推迟</translation>
    </message>
    <message>
        <source>沒有可以開啟視窗的顯示器, 無法啟動%1</source>
        <translation>没有可以打开窗口的显示器, 无法启动%1</translation>
    </message>
    <message>
        <source>沒有工作階段的 D-Bus, 無法與執行中的%1聯絡</source>
        <translation>没有会话 D-Bus, 无法与正在运行的%1联系</translation>
    </message>
    <message>
        <source>執行中的%1沒有回應: %2</source>
        <translation>正在运行的%1没有响应: %2</translation>
    </message>
    <message>
        <source>工作階段 D-Bus 上%1的名稱被另一個程式佔用 (程序 %2: %3), 無法與%1聯絡</source>
        <translation>会话 D-Bus 上%1的名称被另一个程序占用 (进程 %2: %3), 无法与%1联系</translation>
    </message>
    <message>
        <source>無法在背景啟動%1</source>
        <translation>无法在后台启动%1</translation>
    </message>
    <message>
        <source>在背景啟動的%1還沒有回應就結束了</source>
        <translation>在后台启动的%1还没有响应就退出了</translation>
    </message>
    <message>
        <source>在背景啟動的%1在 %2 秒內沒有回應</source>
        <translation>在后台启动的%1在 %2 秒内没有响应</translation>
    </message>
    <message>
        <source>%1正在等待對話方塊的回答, 什麼都沒有變更</source>
        <translation>%1正在等待对话框的回答, 什么都没有更改</translation>
    </message>
    <message>
        <source>%1沒有執行這個指令, 原因顯示在它的視窗裡</source>
        <translation>%1没有执行这个命令, 原因显示在它的窗口里</translation>
    </message>
    <message>
        <source>排程: 執行中</source>
        <translation>计划: 运行中</translation>
    </message>
    <message>
        <source>排程: 停止</source>
        <translation>计划: 停止</translation>
    </message>
    <message>
        <source>模式: %1</source>
        <translation>模式: %1</translation>
    </message>
    <message>
        <source>沒有勾選</source>
        <translation>没有勾选</translation>
    </message>
    <message>
        <source>目標: %1</source>
        <translation>目标: %1</translation>
    </message>
    <message>
        <source>剩餘: %1</source>
        <translation>剩余: %1</translation>
    </message>
    <message>
        <source>定時關機</source>
        <comment>check box: the mode</comment>
        <translation>定时关机</translation>
    </message>
    <message>
        <source>取消關機</source>
        <comment>countdown button</comment>
        <translation>取消关机</translation>
    </message>
    <message>
        <source>延後 10 分鐘</source>
        <comment>countdown button</comment>
        <translation>推迟 10 分钟</translation>
    </message>
    <message>
        <source>立即關機</source>
        <comment>countdown button</comment>
        <translation>立即关机</translation>
    </message>
    <message>
        <source>下列變更無法儲存:</source>
        <translation>下列更改无法保存：</translation>
    </message>
    <message>
        <source>尚未關機</source>
        <translation>尚未关机</translation>
    </message>
    <message>
        <source>仍要關機</source>
        <translation>仍要关机</translation>
    </message>
    <message>
        <source>無法儲存的變更</source>
        <translation>无法保存的更改</translation>
    </message>
    <message>
        <source>等待: %1</source>
        <translation>等待：%1</translation>
    </message>
    <message>
        <source>是目錄</source>
        <translation>是目录</translation>
    </message>
    <message>
        <source>不是一般的檔案</source>
        <translation>不是普通文件</translation>
    </message>
    <message>
        <source>結束狀態 %1</source>
        <translation>退出状态 %1</translation>
    </message>
    <message>
        <source>libmpv 無法啟動</source>
        <translation>libmpv 无法启动</translation>
    </message>
    <message>
        <source>程式庫裡沒有 %1</source>
        <translation>库里没有 %1</translation>
    </message>
    <message>
        <source>無效的日期或時間</source>
        <translation>无效的日期或时间</translation>
    </message>
    <message>
        <source>記憶體不足</source>
        <translation>内存不足</translation>
    </message>
    <message>
        <source>這個桌面只有 Wayland 顯示器, 要在上面開啟%1的視窗需要 qt6-wayland 套件, 請安裝它 (sudo apt install qt6-wayland)</source>
        <translation>这个桌面只有 Wayland 显示器，要在上面打开%1的窗口需要 qt6-wayland 软件包，请安装它 (sudo apt install qt6-wayland)</translation>
    </message>
</context>
</TS>
