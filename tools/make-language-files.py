#!/usr/bin/env python3
# Writes data/Language/{en,cn,tw}.lng from one table, so that every language
# has the same keys. Edit the texts here, then run it and commit both.
# An argument writes them into that folder instead (the test compares the two).
import collections
import os
import sys
out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'data', 'Language')
L = ['en', 'cn', 'tw']
meta = {
 'en': dict(Name='English', Charset=0, Font='DejaVu Sans', Size=8),
 'cn': dict(Name='简体中文', Charset=134, Font='Noto Sans CJK SC', Size=9),
 'tw': dict(Name='繁體中文', Charset=136, Font='Noto Sans CJK TC', Size=9),
}
S = collections.OrderedDict()
def s(key, en, cn, tw): S[key] = (en, cn, tw)
s('strAppTitle', 'Vistamoor', 'Vistamoor 相片屏保', 'Vistamoor 相片螢幕保護')
s('strFormCaption', 'Vistamoor Settings', 'Vistamoor 设置', 'Vistamoor 設定')
s('strConfig', 'Hello! I am your photo frog. Open the settings once and tell me where your photos are.',
  '你好！我是你的相片小青蛙。请先打开设置，告诉我你的相片放在哪里。',
  '你好！我是你的相片小青蛙。請先打開設定，告訴我你的相片放在哪裡。')
s('strDescript', 'Description of this photo:', '这张相片的说明：', '這張相片的說明：')
s('strMemExifLine1', '%Comment%', '%Comment%', '%Comment%')
s('strMemExifLine2', 'Taken %DateTimeOriginal%[dddddd] with a %Model%', '拍摄于 %DateTimeOriginal%[dddddd]，相机 %Model%', '拍攝於 %DateTimeOriginal%[dddddd]，相機 %Model%')
s('strMemExifLine3', '%FileName% (%Size%)', '%FileName%（%Size%）', '%FileName%（%Size%）')
s('strMemNoExifLine1', '%Comment%', '%Comment%', '%Comment%')
s('strMemNoExifLine2', '%FileName% from the folder %Directory%', '%FileName%，来自文件夹 %Directory%', '%FileName%，來自資料夾 %Directory%')
s('strMemNoExifLine3', 'It is %NowDateTime%[t] now.', '现在是 %NowDateTime%[t]。', '現在是 %NowDateTime%[t]。')
exif = [
 ('Make', 'Camera maker', '相机厂商', '相機廠商'),
 ('Model', 'Camera model', '相机型号', '相機型號'),
 ('DateTimeOriginal', 'Date taken', '拍摄日期', '拍攝日期'),
 ('DateTimeDigitized', 'Date digitized', '数字化日期', '數位化日期'),
 ('DateTime', 'Date changed', '修改日期', '修改日期'),
 ('ExposureTime', 'Exposure time', '曝光时间', '曝光時間'),
 ('FNumber', 'F-number', '光圈值', '光圈值'),
 ('ExposureProgram', 'Exposure program', '曝光程序', '曝光程式'),
 ('ISOSpeedRatings', 'ISO speed', 'ISO 感光度', 'ISO 感光度'),
 ('ShutterSpeedValue', 'Shutter speed', '快门速度', '快門速度'),
 ('ApertureValue', 'Aperture', '光圈', '光圈'),
 ('BrightnessValue', 'Brightness', '亮度', '亮度'),
 ('ExposureBiasValue', 'Exposure bias', '曝光补偿', '曝光補償'),
 ('MaxApertureValue', 'Maximum aperture', '最大光圈', '最大光圈'),
 ('SubjectDistance', 'Subject distance', '拍摄距离', '拍攝距離'),
 ('MeteringMode', 'Metering mode', '测光模式', '測光模式'),
 ('LightSource', 'Light source', '光源', '光源'),
 ('Flash', 'Flash', '闪光灯', '閃光燈'),
 ('FocalLength', 'Focal length', '焦距', '焦距'),
 ('ImageDescription', 'Image description', '图像说明', '影像說明'),
 ('Artist', 'Photographer', '摄影师', '攝影師'),
 ('Copyright', 'Copyright', '版权', '版權'),
 ('Software', 'Software', '软件', '軟體'),
 ('Orientation', 'Orientation', '方向', '方向'),
 ('XResolution', 'Horizontal resolution', '水平分辨率', '水平解析度'),
 ('YResolution', 'Vertical resolution', '垂直分辨率', '垂直解析度'),
 ('PixelXDimension', 'Width in pixels', '宽度（像素）', '寬度（像素）'),
 ('PixelYDimension', 'Height in pixels', '高度（像素）', '高度（像素）'),
 ('ColorSpace', 'Colour space', '色彩空间', '色彩空間'),
 ('ExifVersion', 'EXIF version', 'EXIF 版本', 'EXIF 版本'),
 ('UserComment', 'Camera comment', '相机备注', '相機備註'),
 ('SubSecTimeOriginal', 'Fractions of a second', '拍摄时间（毫秒）', '拍攝時間（毫秒）'),
 ('GPSLatitudeRef', 'North or south', '南纬或北纬', '南緯或北緯'),
 ('GPSLatitude', 'Latitude', '纬度', '緯度'),
 ('GPSLongitudeRef', 'East or west', '东经或西经', '東經或西經'),
 ('GPSLongitude', 'Longitude', '经度', '經度'),
 ('GPSAltitude', 'Altitude', '海拔', '海拔'),
]
assert len(exif) == 37
for i, (tag, en, cn, tw) in enumerate(exif, 1):
    s('strExif%d' % i, '%s  %%%s%%' % (en, tag), '%s  %%%s%%' % (cn, tag), '%s  %%%s%%' % (tw, tag))
out = [
 ('Comment', 'Description', '相片说明', '相片說明'),
 ('FileName', 'File name', '文件名', '檔案名稱'),
 ('Directory', 'Folder', '文件夹', '資料夾'),
 ('Path', 'Full path', '完整路径', '完整路徑'),
 ('NowDateTime', 'Now', '现在时间', '現在時間'),
 ('Music', 'Music playing', '正在播放的音乐', '正在播放的音樂'),
 ('Memory', 'Free memory', '可用内存', '可用記憶體'),
 ('Size', 'File size', '文件大小', '檔案大小'),
]
for i, (tag, en, cn, tw) in enumerate(out, 1):
    s('strOut%d' % i, '%s  %%%s%%' % (en, tag), '%s  %%%s%%' % (cn, tag), '%s  %%%s%%' % (tw, tag))
s('strSetWallpaper', 'Let me put this photo on your desktop...', '我来把这张相片设为桌面…', '我來把這張相片設為桌面…')
s('strWallpaperSet', 'Done! This photo is your wallpaper now.', '好了！这张相片现在是你的桌面了。', '好了！這張相片現在是你的桌面了。')
s('strWallpaperUnsupported', 'Vistamoor can not set the wallpaper of this desktop. The picture is saved here:',
  'Vistamoor 无法设置这个桌面的壁纸。图片已保存在这里：', 'Vistamoor 無法設定這個桌面的桌布。圖片已儲存在這裡：')
s('strWallpaperFailed', 'The desktop did not take the wallpaper:', '桌面没有接受这张壁纸：', '桌面沒有接受這張桌布：')
s('strSure', 'Are you sure?', '确认', '確認')
s('strDelete', 'Move this photo to the trash?', '要把这张相片移到回收站吗？', '要把這張相片移到資源回收筒嗎？')
s('strDeleteFailed', 'The photo could not be moved to the trash; nothing was deleted.', '无法把这张相片移到回收站，什么都没有删除。', '無法把這張相片移到資源回收筒，什麼都沒有刪除。')
s('strTrashed', 'It is in the trash now. Backspace brings it back.', '它已经在回收站里了。按退格键可以找回来。', '它已經在資源回收筒裡了。按 Backspace 鍵可以找回來。')
s('strRestored', 'It is back in its folder.', '它回到原来的文件夹了。', '它回到原來的資料夾了。')
s('strRestoreFailed', 'The photo could not be brought back from the trash.', '无法从回收站找回这张相片。', '無法從資源回收筒找回這張相片。')
s('strFavourite', 'One of your favourites! I will show it more often.', '这是你最喜欢的相片之一！我会更常展示它。', '這是你最喜歡的相片之一！我會更常展示它。')
s('strNoFavourite', 'No longer a favourite.', '它不再是最喜欢的相片了。', '它不再是最喜歡的相片了。')
s('strHidden', 'Hidden: I will not show this photo again.', '已隐藏：我不会再展示这张相片。', '已隱藏：我不會再展示這張相片。')
s('strErr', 'Error', '错误', '錯誤')
s('strPrompt', 'No photos', '没有相片', '沒有相片')
s('strJpg', 'No photos were found in the chosen folders. Please choose folders with photos.', '在所选的文件夹中没有找到相片，请选择有相片的文件夹。', '在所選的資料夾中沒有找到相片，請選擇有相片的資料夾。')
s('strFileNotFound', 'This music file is missing:', '找不到这个音乐文件：', '找不到這個音樂檔案：')
s('strPhotoNotFound', 'This photo file is missing:', '找不到这个相片文件：', '找不到這個相片檔案：')
s('strSelectDirectory', 'Choose a folder', '选择文件夹', '選擇資料夾')
s('strClear', 'Remove all photo folders from the list?', '要清除所有相片文件夹吗？', '要清除所有相片資料夾嗎？')
s('strClearList', 'Remove all music from the list?', '要清空音乐列表吗？', '要清空音樂清單嗎？')
s('strNoFound', 'This music file is missing:', '找不到这个音乐文件：', '找不到這個音樂檔案：')
s('strOK', 'OK', '确定', '確定')
s('strYes', 'Yes', '是', '是')
s('strNo', 'No', '否', '否')
s('strHideElf', 'Hide the frog', '隐藏小青蛙', '隱藏小青蛙')
s('strShowElf', 'Show the frog', '显示小青蛙', '顯示小青蛙')
s('strFirst', 'This is the first time you open the settings. Shall I show you around?', '这是你第一次打开设置，要我带你看看吗？', '這是你第一次打開設定，要我帶你看看嗎？')
s('strStart', 'Start the tour', '开始导览', '開始導覽')
s('strReadHelp', 'Read the help', '阅读帮助', '閱讀說明')
s('strWelcome', 'Welcome to Vistamoor!', '欢迎使用 Vistamoor！', '歡迎使用 Vistamoor！')
s('strFillBlack', 'Black', '黑色', '黑色')
s('strFillBlurred', 'Blurred photo', '模糊的相片', '模糊的相片')
s('strStep1', 'Let me show you around. First open the Photo page: click its tab where the red bar blinks.', '我带你看看。先打开“相片”页：点击红条闪烁处的标签。', '我帶你看看。先打開「相片」頁：按一下紅條閃爍處的標籤。')
s('strStep2', 'Here you choose your photos. Click Add and pick a folder of photos.', '在这里选择你的相片。点击“添加”，选一个相片文件夹。', '在這裡選擇你的相片。按一下「新增」，選一個相片資料夾。')
s('strStep3', 'Well done! Now open the Music page to choose the music for the show.', '做得好！现在打开“音乐”页，选择放映时的音乐。', '做得好！現在打開「音樂」頁，選擇放映時的音樂。')
s('strStep4', 'Click Add to list and pick the music files to play during the show.', '点击“添加”，选择放映时播放的音乐文件。', '按一下「新增」，選擇放映時播放的音樂檔案。')
s('strStep5', "That's all! Press OK to keep your settings. Enjoy the show!", '就这些！按“确定”保存设置。祝你欣赏愉快！', '就這些！按「確定」儲存設定。祝你欣賞愉快！')

# [COMPONENT]: (component, caption, hint) per language.
C = []
def c(comp, prop, en, cn, tw): C.append((comp, prop, (en, cn, tw)))
def ch(comp, cap, hint):
    if cap: c(comp, 'Caption', *cap)
    if hint: c(comp, 'Hint', *hint)
ch('tsPhoto', ('&Photo', '相片(&P)', '相片(&P)'), None)
ch('tsMusic', ('&Music', '音乐(&M)', '音樂(&M)'), None)
ch('tsElf', ('&Elf', '精灵(&E)', '精靈(&E)'), None)
ch('tsDescription', ('&Description', '说明(&D)', '說明(&D)'), None)
ch('tsMis', ('Mis', '其他', '其他'), None)
ch('tsShortcut', ('&Shortcut', '快捷键(&S)', '快速鍵(&S)'), None)
ch('tsAbout', ('&About', '关于(&A)', '關於(&A)'), None)
ch('tsIncludeExif', ('Include EXIF', '含 EXIF', '含 EXIF'), None)
ch('tsNotIncludeExif', ('Not Include EXIF', '不含 EXIF', '不含 EXIF'), None)
ch('btnOk', ('OK', '确定', '確定'), ('Keep the settings and close the window.', '保存设置并关闭窗口。', '儲存設定並關閉視窗。'))
ch('btnCancel', ('Cancel', '取消', '取消'), ('Close the window without keeping the changes.', '关闭窗口，不保存更改。', '關閉視窗，不儲存變更。'))
ch('chkRandom', ('Random Show', '随机放映', '隨機放映'), ('Show the folders and photos in a random order.', '以随机顺序放映文件夹和相片。', '以隨機順序放映資料夾和相片。'))
ch('chkStartPicture', ('Start Photo:', '起始相片：', '起始相片：'), ('Always begin the show with this photo.', '每次放映都从这张相片开始。', '每次放映都從這張相片開始。'))
ch('edtStartPic', None, ('The photo the show begins with.', '放映开始时的相片。', '放映開始時的相片。'))
ch('btnStartPic', ('Browse..', '浏览..', '瀏覽..'), ('Choose the start photo.', '选择起始相片。', '選擇起始相片。'))
ch('lsbMusic', None, ('The music played during the show, in this order.', '放映时按此顺序播放的音乐。', '放映時按此順序播放的音樂。'))
ch('chkMusic', ('Play Music', '播放音乐', '播放音樂'), ('Play the music list during the show.', '放映时播放音乐列表。', '放映時播放音樂清單。'))
ch('chkRandomPlay', ('Random Play', '随机播放', '隨機播放'), ('Play the music in a random order.', '以随机顺序播放音乐。', '以隨機順序播放音樂。'))
ch('chkSpeak', ('Show the character and let it speak the description', '显示精灵并让它朗读相片说明', '顯示精靈並讓它朗讀相片說明'), ('The frog stands on the screen and says something about every photo.', '小青蛙站在屏幕上，为每张相片说几句话。', '小青蛙站在螢幕上，為每張相片說幾句話。'))
ch('lblPosition', ('Position in the show:', '放映时的位置：', '放映時的位置：'), None)
ch('speX', None, ('Distance of the frog from the left edge of the screen.', '小青蛙离屏幕左边的距离。', '小青蛙離螢幕左邊的距離。'))
ch('speY', None, ('Distance of the frog from the top of the screen.', '小青蛙离屏幕上边的距离。', '小青蛙離螢幕上邊的距離。'))
ch('lblAstPath', ('Character:', '精灵：', '精靈：'), None)
ch('edtAstPath', None, ('The character library file (.elf) used in the show.', '放映时使用的精灵库文件（.elf）。', '放映時使用的精靈庫檔案（.elf）。'))
ch('GroupBox1', ('Balloon', '对话框', '對話框'), None)
ch('lblBack', ('Background:', '背景色：', '背景色：'), None)
ch('lblBorder', ('Border:', '边框色：', '邊框色：'), None)
ch('lblAlpha', ('Transparency:', '透明度：', '透明度：'), None)
ch('shpBack', None, ('The colour of the speech balloon.', '对话框的颜色。', '對話框的顏色。'))
ch('shpBorder', None, ('The colour of the balloon\'s border.', '对话框边框的颜色。', '對話框邊框的顏色。'))
ch('TrackBar1', None, ('How solid the balloon is: left is see-through, right is solid.', '对话框的不透明度：左边透明，右边不透明。', '對話框的不透明度：左邊透明，右邊不透明。'))
ch('lblTemplates', ('What the character says about each photo:', '精灵对每张相片说的话：', '精靈對每張相片說的話：'), None)
ch('memExif', None, ('What the frog says about photos with camera data. Words between % signs are filled in.', '小青蛙对含相机数据的相片说的话。% 号之间的词会被替换。', '小青蛙對含相機資料的相片說的話。% 號之間的詞會被替換。'))
ch('memNoExif', None, ('What the frog says about other photos.', '小青蛙对其他相片说的话。', '小青蛙對其他相片說的話。'))
ch('lblStay', ('Photo stays (ms):', '相片停留（毫秒）：', '相片停留（毫秒）：'), None)
ch('speStay', None, ('How long each photo stays on the screen, in milliseconds.', '每张相片在屏幕上停留的时间（毫秒）。', '每張相片在螢幕上停留的時間（毫秒）。'))
ch('lblSpeed', ('Transition speed:', '切换速度：', '切換速度：'), None)
ch('trbSpeed', None, ('How fast one photo changes into the next.', '相片切换的快慢。', '相片切換的快慢。'))
ch('lblFast', ('Fast', '快', '快'), None)
ch('lblSlow', ('Slow', '慢', '慢'), None)
ch('chkSleep', ('Sleep Mode', '睡眠模式', '睡眠模式'), ('Only turn the monitor off instead of showing photos.', '不放映相片，只关闭显示器。', '不放映相片，只關閉顯示器。'))
ch('lblPreview', ('Preview folder:', '预览文件夹：', '預覽資料夾：'), None)
ch('edtPreview', None, ('The photos shown in the small preview.', '小预览窗口中显示的相片。', '小預覽視窗中顯示的相片。'))
ch('btnPreview', ('Browse...', '浏览...', '瀏覽...'), ('Choose the preview folder.', '选择预览文件夹。', '選擇預覽資料夾。'))
ch('chbMouse', ('Ignore Mouse Movement', '忽略鼠标移动', '忽略滑鼠移動'), ('Only a mouse click ends the show.', '只有点击鼠标才结束放映。', '只有按下滑鼠才結束放映。'))
ch('lblMouse', ('Mouse sensitivity:', '鼠标灵敏度：', '滑鼠靈敏度：'), None)
ch('trbMouse', None, ('How far the mouse may move before the show ends.', '鼠标移动多远才结束放映。', '滑鼠移動多遠才結束放映。'))
ch('lblHigh', ('High', '高', '高'), None)
ch('lblLow', ('Low', '低', '低'), None)
ch('lblLang', ('Language:', '语言：', '語言：'), None)
ch('cmbLang', None, ('The language of the program.', '程序使用的语言。', '程式使用的語言。'))
ch('lblFill', ('Background:', '背景：', '背景：'), None)
ch('cmbFill', None, ('What fills the screen beside a photo of another shape: black, or the photo itself blurred.', '相片形状与屏幕不同时两侧的填充：黑色，或模糊的同一张相片。', '相片形狀與螢幕不同時兩側的填充：黑色，或模糊的同一張相片。'))
# Quiet hours: from, to and the dimming, one sentence across the row.
ch('lblQuietFrom', ('Quiet hours from', '安静时段：从', '安靜時段：從'), None)
ch('edtQuietFrom', None, ('When the quiet hours begin, as HH:MM (22:00). Empty: no quiet hours. In quiet hours no music plays, the frog keeps silent and the photos are dimmed.', '安静时段的开始时间，格式为 时:分（如 22:00）。留空则没有安静时段。安静时段内不播放音乐，小青蛙不说话，相片也会调暗。', '安靜時段的開始時間，格式為 時:分（如 22:00）。留空則沒有安靜時段。安靜時段內不播放音樂，小青蛙不說話，相片也會調暗。'))
c('edtQuietFrom', 'placeholderText', 'HH:MM', '时:分', '時:分')
ch('lblQuietTo', ('to', '到', '到'), None)
ch('edtQuietTo', None, ('When the quiet hours end: from this minute on the show is no longer quiet. An end before the start runs across midnight; 24:00 is the midnight that ends the day.', '安静时段的结束时间：从这一分钟起不再安静。结束早于开始时跨越午夜；24:00 表示一天结束时的午夜。', '安靜時段的結束時間：從這一分鐘起不再安靜。結束早於開始時跨越午夜；24:00 表示一天結束時的午夜。'))
c('edtQuietTo', 'placeholderText', 'HH:MM', '时:分', '時:分')
ch('lblQuietDim', (', dim photos to', '，相片亮度调至', '，相片亮度調至'), None)
ch('speQuietDim', None, ('How bright the photos are in quiet hours: 100 % is not dimmed, 10 % the darkest.', '安静时段内相片的亮度：100% 为不调暗，10% 最暗。', '安靜時段內相片的亮度：100% 為不調暗，10% 最暗。'))
ch('chkPause', ('Pause :          [Ctrl]', '暂停：          [Ctrl]', '暫停：          [Ctrl]'), ('Ctrl pauses and resumes the show.', '按 Ctrl 暂停或继续放映。', '按 Ctrl 暫停或繼續放映。'))
ch('chkWallpaper', ('Set as wallpaper:           [ W ]', '设为桌面：           [ W ]', '設為桌面：           [ W ]'), ('W puts the photo on your desktop.', '按 W 把相片设为桌面。', '按 W 把相片設為桌面。'))
ch('chkDescription', ('Edit Description           [ D ]', '编辑说明           [ D ]', '編輯說明           [ D ]'), ('D lets you write a description of the photo.', '按 D 为相片写说明。', '按 D 為相片寫說明。'))
ch('chkDelete', ('Delete         [ Del ]', '删除         [ Del ]', '刪除         [ Del ]'), ('Del deletes the photo from the disk, after asking.', '按 Del 确认后从磁盘删除相片。', '按 Del 確認後從磁碟刪除相片。'))
ch('chkMusicSwitch', ('Music On/Off       [ M ]', '音乐开/关       [ M ]', '音樂開/關       [ M ]'), ('M switches the music on and off.', '按 M 打开或关闭音乐。', '按 M 開啟或關閉音樂。'))
ch('lblAbout', ('A photo slideshow screensaver with a friendly frog.~~Photos, music, and a caption for every picture.', '带着一只友好小青蛙的相片屏幕保护程序。~~相片、音乐，每张相片还有一句话。', '帶著一隻友善小青蛙的相片螢幕保護程式。~~相片、音樂，每張相片還有一句話。'), None)
ch('btnControlBox', None, ('Choose the look of this window.', '选择窗口外观。', '選擇視窗外觀。'))
ch('btnTitleHelp', None, ('Open the help.', '打开帮助。', '開啟說明。'))
# The folder tree, the music buttons, the balloon look and the token menus.
s('strScanning', 'Reading folders...', '正在读取文件夹...', '正在讀取資料夾...')
ch('VST', None, ('Tick the folders whose photos are shown.', '勾选要放映其相片的文件夹。', '勾選要放映其相片的資料夾。'))
ch('btnAddDir', ('&Add', '添加(&A)', '新增(&A)'), ('Add a photo folder with all its subfolders.', '添加一个相片文件夹及其全部子文件夹。', '新增一個相片資料夾及其全部子資料夾。'))
ch('btnRemoveDir', ('&Remove', '移除(&R)', '移除(&R)'), ('Remove the selected folders from the list.', '从列表中移除选中的文件夹。', '從清單中移除選取的資料夾。'))
ch('btnClearDir', ('&Clear', '清空(&C)', '清空(&C)'), ('Remove all folders from the list.', '从列表中移除所有文件夹。', '從清單中移除所有資料夾。'))
ch('btnHiddenPhotos', ('&Hidden photos...', '隐藏的相片(&H)...', '隱藏的相片(&H)...'), ('Bring back the photos you hid with H during the show.', '找回放映时按 H 隐藏的相片。', '找回放映時按 H 隱藏的相片。'))
# The list of hidden photos that the Photo page opens.
s('strHiddenPhotos', 'Hidden photos', '隐藏的相片', '隱藏的相片')
s('strHiddenHint', 'You hid these photos with H during the show. Select the ones to bring back and click Show again.',
  '这些相片是你在放映时按 H 隐藏的。选中要找回的相片，然后点击“重新显示”。',
  '這些相片是你在放映時按 H 隱藏的。選取要找回的相片，然後按一下「重新顯示」。')
s('strNoHiddenPhotos', 'No photos are hidden. H hides the photo on the screen during the show.',
  '没有隐藏的相片。放映时按 H 可以隐藏屏幕上的相片。', '沒有隱藏的相片。放映時按 H 可以隱藏螢幕上的相片。')
s('strShowAgain', '&Show again', '重新显示(&S)', '重新顯示(&S)')
s('strShowAgainHint', 'Show the selected photos in the show again, starting now.', '从现在起让选中的相片重新出现在放映中。', '從現在起讓選取的相片重新出現在放映中。')
s('strClose', '&Close', '关闭(&C)', '關閉(&C)')
s('strCloseHiddenHint', 'Close the list. Photos shown again stay shown, whether you press OK or Cancel afterwards.',
  '关闭列表。无论之后按“确定”还是“取消”，重新显示的相片都会保持显示。',
  '關閉清單。無論之後按「確定」還是「取消」，重新顯示的相片都會保持顯示。')
ch('btnAddMusic', ('&Add to list', '添加(&A)', '新增(&A)'), ('Add music files to the list.', '向列表添加音乐文件。', '向清單新增音樂檔案。'))
ch('btnDelMusic', ('&Del from list', '删除(&D)', '刪除(&D)'), ('Remove the selected music from the list.', '从列表中删除选中的音乐。', '從清單中刪除選取的音樂。'))
ch('btnClearMusicList', ('&Clear list', '清空(&C)', '清空(&C)'), ('Remove all music from the list.', '清空音乐列表。', '清空音樂清單。'))
ch('btnSaveM3u', ('&Save List', '保存列表(&S)', '儲存清單(&S)'), ('Save the list as an M3U playlist.', '把列表保存为 M3U 播放列表。', '把清單儲存為 M3U 播放清單。'))
ch('btnOpenM3u', ('&Open List', '打开列表(&O)', '開啟清單(&O)'), ('Add the music of an M3U playlist.', '添加 M3U 播放列表中的音乐。', '新增 M3U 播放清單中的音樂。'))
ch('chkPlay', ('Play when select', '选中时播放', '選取時播放'), ('Play a track as soon as you select it.', '选中曲目时立即播放。', '選取曲目時立即播放。'))
ch('btnFont', ('Font...', '字体...', '字型...'), ('Choose the balloon\'s font.', '选择对话框的字体。', '選擇對話框的字型。'))
ch('abtStyle', ('Style', '样式', '樣式'), ('Pick one of the named balloon styles.', '选择一种对话框样式。', '選擇一種對話框樣式。'))
ch('Button8', ('EXIF Info', 'EXIF 信息', 'EXIF 資訊'), ('Insert a camera value into the text.', '向文字中插入相机数据。', '向文字中插入相機資料。'))
ch('Button9', ('Extra Info', '其他信息', '其他資訊'), ('Insert a value such as the file name or the time.', '插入文件名、时间等数据。', '插入檔名、時間等資料。'))
ch('Button6', ('Extra Info', '其他信息', '其他資訊'), ('Insert a value such as the file name or the time.', '插入文件名、时间等数据。', '插入檔名、時間等資料。'))

# The frog as guide: its switch, its menu, its library, and the pages' tabs.
ch('btnAst', ('Hide the frog', '隐藏小青蛙', '隱藏小青蛙'), ('Send the frog away, or call it back.', '让小青蛙离开，或者叫它回来。', '讓小青蛙離開，或者叫牠回來。'))
ch('Button5', ('Browse...', '浏览...', '瀏覽...'), ('Choose another character library (.elf).', '选择另一个精灵库文件（.elf）。', '選擇另一個精靈庫檔案（.elf）。'))
ch('pmiMove', ('Allow Move', '允许移动', '允許移動'), None)
ch('pmiPrompt', ('Allow Prompt', '允许提示', '允許提示'), None)
ch('pmiHide', ('Hide', '隐藏', '隱藏'), None)
ch('pmiAbout', ('About..', '关于..', '關於..'), None)
ch('btnMinimize', None, ('Put the window away on the task bar.', '把窗口最小化到任务栏。', '把視窗最小化到工作列。'))
ch('btnClose', None, ('Close the window without keeping the changes.', '关闭窗口，不保存更改。', '關閉視窗，不儲存變更。'))
c('tsPhoto', 'Hint', 'The folders whose photos are shown.', '要放映其相片的文件夹。', '要放映其相片的資料夾。')
c('tsMusic', 'Hint', 'The music played during the show.', '放映时播放的音乐。', '放映時播放的音樂。')
c('tsElf', 'Hint', 'The frog, its place in the show and the look of its balloon.', '小青蛙、它在放映时的位置和对话框的样子。', '小青蛙、牠在放映時的位置和對話框的樣子。')
c('tsDescription', 'Hint', 'What the frog says about each photo.', '小青蛙对每张相片说的话。', '小青蛙對每張相片說的話。')
c('tsMis', 'Hint', 'Timing, speed, the preview, the mouse, the language and the quiet hours.', '时间、速度、预览、鼠标、语言和安静时段。', '時間、速度、預覽、滑鼠、語言和安靜時段。')
c('tsShortcut', 'Hint', 'The keys that work during the show.', '放映时可用的按键。', '放映時可用的按鍵。')
c('tsAbout', 'Hint', 'About Vistamoor.', '关于 Vistamoor。', '關於 Vistamoor。')

for i, lang in enumerate(L):
    m = meta[lang]
    lines = ['; Vistamoor language file: ' + m['Name'], '[LANGUAGE]', 'Name=' + m['Name'], '',
             '[FONT]', 'Charset=%d' % m['Charset'], 'Name=' + m['Font'], 'Size=%d' % m['Size'], 'Color=0', '',
             '[STRING]']
    for k, v in S.items():
        lines.append('%s=%s' % (k, v[i]))
    lines += ['', '[COMPONENT]']
    for comp, prop, v in C:
        lines.append('frmConfig.%s.%s=%s' % (comp, prop, v[i]))
    open(os.path.join(out_dir, '%s.lng' % lang), 'w', encoding='utf-8', newline='\r\n').write('\n'.join(lines) + '\n')
print(len(S), 'strings', len(C), 'component lines')
