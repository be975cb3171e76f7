<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_TW">
<context>
    <name>orrerium</name>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>列印推進</source>
        <translation>Print Progress</translation>
    </message>
    <message>
        <source>輸入命令參數</source>
        <translation>Enter Command Line</translation>
    </message>
    <message>
        <source>自訂顏色</source>
        <translation>Custom Colors</translation>
    </message>
    <message>
        <source>輸入出生資料</source>
        <translation>Enter Birth Data</translation>
    </message>
    <message>
        <source>輸入第 %d 星盤資料</source>
        <translation>Enter Data of Chart #%d</translation>
    </message>
    <message>
        <source>預設星盤資訊</source>
        <translation>Default Chart Info</translation>
    </message>
    <message>
        <source>第三與第四星盤</source>
        <translation>Third and Fourth Charts</translation>
    </message>
    <message>
        <source>設定相位交角</source>
        <translation>Aspect Settings</translation>
    </message>
    <message>
        <source>設定主要星體</source>
        <translation>Main Objects</translation>
    </message>
    <message>
        <source>宮頭及似星體的設定</source>
        <translation>Cusps and Minor Objects</translation>
    </message>
    <message>
        <source>限制星體顯示項目</source>
        <translation>Object Restrictions</translation>
    </message>
    <message>
        <source>限制行運星盤顯示項目</source>
        <translation>Transit Restrictions</translation>
    </message>
    <message>
        <source>限制過運星盤顯示項目</source>
        <translation>Progression Restrictions</translation>
    </message>
    <message>
        <source>限制恆星顯示項目</source>
        <translation>Star Restrictions</translation>
    </message>
    <message>
        <source>設定星盤計算選項</source>
        <translation>Calculation Settings</translation>
    </message>
    <message>
        <source>設定較罕用的選項</source>
        <translation>Less Common Settings</translation>
    </message>
    <message>
        <source>過運星盤</source>
        <translation>Progressions</translation>
    </message>
    <message>
        <source>行運星盤</source>
        <translation>Transits</translation>
    </message>
    <message>
        <source>設定星盤格式</source>
        <translation>Display Settings</translation>
    </message>
    <message>
        <source>圖形設定</source>
        <translation>Graphics Settings</translation>
    </message>
    <message>
        <source>關於 Orrerium</source>
        <translation>About Orrerium</translation>
    </message>
    <message>
        <source>現在</source>
        <translation>Now</translation>
    </message>
    <message>
        <source>先前的</source>
        <translation>Previous</translation>
    </message>
    <message>
        <source>開啟星盤檔</source>
        <translation>Open Chart File</translation>
    </message>
    <message>
        <source>開啟星盤檔#%d</source>
        <translation>Open Chart File #%d</translation>
    </message>
    <message>
        <source>套用主要的</source>
        <translation>Apply Main</translation>
    </message>
    <message>
        <source>限制全部</source>
        <translation>Restrict All</translation>
    </message>
    <message>
        <source>不限制全部</source>
        <translation>Unrestrict All</translation>
    </message>
    <message>
        <source>套用次要的</source>
        <translation>Apply Minor</translation>
    </message>
    <message>
        <source>套用宮頭</source>
        <translation>Apply Cusps</translation>
    </message>
    <message>
        <source>套用似星體</source>
        <translation>Apply Uranians</translation>
    </message>
    <message>
        <source>從其他的限制設定拷貝</source>
        <translation>Copy From Other Restrictions</translation>
    </message>
    <message>
        <source>開啟星盤檔#%d </source>
        <translation>Open Chart File #%d</translation>
    </message>
    <message>
        <source>儲存星盤資料   </source>
        <translation>Save Chart Info</translation>
    </message>
    <message>
        <source>儲存星盤位置        </source>
        <translation>Save Chart Positions</translation>
    </message>
    <message>
        <source>儲存星盤文字檔 </source>
        <translation>Save Chart Text</translation>
    </message>
    <message>
        <source>儲存星盤BMP圖檔  </source>
        <translation>Save Chart Bitmap</translation>
    </message>
    <message>
        <source>儲存星盤WMF圖檔   </source>
        <translation>Save Chart Metafile</translation>
    </message>
    <message>
        <source>儲存星盤 PostScript  </source>
        <translation>Save Chart PostScript</translation>
    </message>
    <message>
        <source>儲存設定     </source>
        <translation>Save Settings</translation>
    </message>
    <message>
        <source>結合瑞士星曆表 之 Orrerium 5.41F   </source>
        <translation>Orrerium 5.41F with Swiss Ephemeris</translation>
    </message>
    <message>
        <source>巨集 </source>
        <translation>Macro </translation>
    </message>
    <message>
        <source>一個單位</source>
        <translation>1 Unit</translation>
    </message>
    <message>
        <source>兩個單位</source>
        <translation>2 Units</translation>
    </message>
    <message>
        <source>三個單位</source>
        <translation>3 Units</translation>
    </message>
    <message>
        <source>四個單位</source>
        <translation>4 Units</translation>
    </message>
    <message>
        <source>五個單位</source>
        <translation>5 Units</translation>
    </message>
    <message>
        <source>六個單位</source>
        <translation>6 Units</translation>
    </message>
    <message>
        <source>七個單位</source>
        <translation>7 Units</translation>
    </message>
    <message>
        <source>八個單位</source>
        <translation>8 Units</translation>
    </message>
    <message>
        <source>九個單位</source>
        <translation>9 Units</translation>
    </message>
    <message>
        <source>暫停星盤轉動</source>
        <translation>Pause Animation</translation>
    </message>
    <message>
        <source>星盤反轉</source>
        <translation>Reverse Direction</translation>
    </message>
    <message>
        <source>停止星盤轉動</source>
        <translation>Stop Animation</translation>
    </message>
    <message>
        <source>秒</source>
        <translation>Seconds</translation>
    </message>
    <message>
        <source>分</source>
        <translation>Minutes</translation>
    </message>
    <message>
        <source>時</source>
        <translation>Hours</translation>
    </message>
    <message>
        <source>日</source>
        <translation>Days</translation>
    </message>
    <message>
        <source>月</source>
        <translation>Months</translation>
    </message>
    <message>
        <source>年</source>
        <translation>Years</translation>
    </message>
    <message>
        <source>十年</source>
        <translation>Decades</translation>
    </message>
    <message>
        <source>百年</source>
        <translation>Centuries</translation>
    </message>
    <message>
        <source>千年</source>
        <translation>Millennia</translation>
    </message>
    <message>
        <source>持續更新至現在</source>
        <translation>Follow Current Time</translation>
    </message>
    <message>
        <source>阿拉伯點資訊</source>
        <translation>Arabic Parts</translation>
    </message>
    <message>
        <source>星體交角列表</source>
        <translation>Aspect List</translation>
    </message>
    <message>
        <source>星體投影軌跡</source>
        <translation>Astro-Graph</translation>
    </message>
    <message>
        <source>當月日曆</source>
        <translation>Calendar</translation>
    </message>
    <message>
        <source>星體位置圖</source>
        <translation>Ephemeris</translation>
    </message>
    <message>
        <source>顯示地球</source>
        <translation>Globe</translation>
    </message>
    <message>
        <source>星體交角、中點表</source>
        <translation>Aspect Grid</translation>
    </message>
    <message>
        <source>星體地平高度</source>
        <translation>Local Horizon</translation>
    </message>
    <message>
        <source>星體影響力</source>
        <translation>Influences</translation>
    </message>
    <message>
        <source>標準列表</source>
        <translation>Standard Listing</translation>
    </message>
    <message>
        <source>顯示世界地圖</source>
        <translation>World Map</translation>
    </message>
    <message>
        <source>星體中點列表</source>
        <translation>Midpoint List</translation>
    </message>
    <message>
        <source>太陽系星體分佈圖</source>
        <translation>Space (Solar System)</translation>
    </message>
    <message>
        <source>顯示極地</source>
        <translation>Polar Globe</translation>
    </message>
    <message>
        <source>星體東昇西降資訊</source>
        <translation>Risings and Settings</translation>
    </message>
    <message>
        <source>高格林盤</source>
        <translation>Gauquelin Sectors</translation>
    </message>
    <message>
        <source>文字正方盤</source>
        <translation>Wheel</translation>
    </message>
    <message>
        <source>設定顏色</source>
        <translation>Set Colors</translation>
    </message>
    <message>
        <source>彩色文字</source>
        <translation>Colored Text</translation>
    </message>
    <message>
        <source>輸入命令行</source>
        <translation>Enter Command Line</translation>
    </message>
    <message>
        <source>顯示星座區域</source>
        <translation>Constellations</translation>
    </message>
    <message>
        <source>複製BMP圖檔星盤</source>
        <translation>Copy Bitmap</translation>
    </message>
    <message>
        <source>複製WMF圖檔星盤</source>
        <translation>Copy Metafile</translation>
    </message>
    <message>
        <source>複製PostScript檔星盤</source>
        <translation>Copy PostScript</translation>
    </message>
    <message>
        <source>複製Text文字檔星盤</source>
        <translation>Copy Text</translation>
    </message>
    <message>
        <source>設定預設星盤資訊</source>
        <translation>Set Default Chart Info</translation>
    </message>
    <message>
        <source>開啟 預設</source>
        <translation>Open Settings File</translation>
    </message>
    <message>
        <source>開啟 &amp;Helpfile</source>
        <translation>Open &amp;Helpfile</translation>
    </message>
    <message>
        <source>開啟 Home&amp;page</source>
        <translation>Open Home&amp;page</translation>
    </message>
    <message>
        <source>開啟 &amp;ReadMe</source>
        <translation>Open &amp;ReadMe</translation>
    </message>
    <message>
        <source>開啟 摘要</source>
        <translation>Open Summary</translation>
    </message>
    <message>
        <source>開啟 &amp;Update</source>
        <translation>Open &amp;Update</translation>
    </message>
    <message>
        <source>離開</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>秀出圖形星盤</source>
        <translation>Show Graphics</translation>
    </message>
    <message>
        <source>顯示邊界線</source>
        <translation>Show Border</translation>
    </message>
    <message>
        <source>顯示星體圖形符號</source>
        <translation>Show Object Glyphs</translation>
    </message>
    <message>
        <source>單色輸出</source>
        <translation>Monochrome</translation>
    </message>
    <message>
        <source>背景反白</source>
        <translation>Reverse Background</translation>
    </message>
    <message>
        <source>現代風格圖形</source>
        <translation>Modern Style Pictures</translation>
    </message>
    <message>
        <source>深色主題</source>
        <translation>Dark Theme</translation>
    </message>
    <message>
        <source>顯示資料條列</source>
        <translation>Show Data Bar</translation>
    </message>
    <message>
        <source>改為正方視窗</source>
        <translation>Square Window</translation>
    </message>
    <message>
        <source>下方顯示星盤資訊</source>
        <translation>Show Chart Info Below</translation>
    </message>
    <message>
        <source>切換為日心制</source>
        <translation>Heliocentric</translation>
    </message>
    <message>
        <source>列出交角資訊</source>
        <translation>List Aspects</translation>
    </message>
    <message>
        <source>列出全區域星座</source>
        <translation>List All Constellations</translation>
    </message>
    <message>
        <source>列出宣告</source>
        <translation>List Credits</translation>
    </message>
    <message>
        <source>列出關鍵字</source>
        <translation>List Keys</translation>
    </message>
    <message>
        <source>列出一般的含義</source>
        <translation>List Meanings</translation>
    </message>
    <message>
        <source>列出星體資訊</source>
        <translation>List Objects</translation>
    </message>
    <message>
        <source>列出更多切換參數</source>
        <translation>List More Switches</translation>
    </message>
    <message>
        <source>列出行星資訊</source>
        <translation>List Planets</translation>
    </message>
    <message>
        <source>列出星座</source>
        <translation>List Signs</translation>
    </message>
    <message>
        <source>列出切換參數</source>
        <translation>List Switches</translation>
    </message>
    <message>
        <source>顯示 &amp;Navamsas</source>
        <translation>Show &amp;Navamsas</translation>
    </message>
    <message>
        <source>秀出印度式星盤</source>
        <translation>Indian Wheel</translation>
    </message>
    <message>
        <source>星盤簡易英文解釋</source>
        <translation>Interpretation</translation>
    </message>
    <message>
        <source>秀出此刻星盤</source>
        <translation>Chart for Now</translation>
    </message>
    <message>
        <source>設定更多星體</source>
        <translation>Set More Objects</translation>
    </message>
    <message>
        <source>開啟主星盤檔</source>
        <translation>Open Chart</translation>
    </message>
    <message>
        <source>開啟第二星盤檔</source>
        <translation>Open Second Chart</translation>
    </message>
    <message>
        <source>同度相位</source>
        <translation>Parallel Aspects</translation>
    </message>
    <message>
        <source>黑色</source>
        <translation>Black</translation>
    </message>
    <message>
        <source>栗色</source>
        <translation>Maroon</translation>
    </message>
    <message>
        <source>深綠</source>
        <translation>Dark Green</translation>
    </message>
    <message>
        <source>橘色</source>
        <translation>Orange</translation>
    </message>
    <message>
        <source>深藍</source>
        <translation>Dark Blue</translation>
    </message>
    <message>
        <source>紫色</source>
        <translation>Purple</translation>
    </message>
    <message>
        <source>深青</source>
        <translation>Dark Cyan</translation>
    </message>
    <message>
        <source>淺灰</source>
        <translation>Light Gray</translation>
    </message>
    <message>
        <source>灰色</source>
        <translation>Gray</translation>
    </message>
    <message>
        <source>紅色</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>綠色</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>黃色</source>
        <translation>Yellow</translation>
    </message>
    <message>
        <source>藍色</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>紫紅</source>
        <translation>Magenta</translation>
    </message>
    <message>
        <source>青色</source>
        <translation>Cyan</translation>
    </message>
    <message>
        <source>白色</source>
        <translation>White</translation>
    </message>
    <message>
        <source>列印</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>列印設定</source>
        <translation>Print Setup</translation>
    </message>
    <message>
        <source>取回星盤資料</source>
        <translation>Recall Chart</translation>
    </message>
    <message>
        <source>比較盤</source>
        <translation>Comparison</translation>
    </message>
    <message>
        <source>組合中點盤</source>
        <translation>Composite</translation>
    </message>
    <message>
        <source>時空中點盤</source>
        <translation>Time Space Midpoint</translation>
    </message>
    <message>
        <source>僅秀出單一預設星盤</source>
        <translation>Single Chart</translation>
    </message>
    <message>
        <source>過運星盤vs本命盤</source>
        <translation>Progressions to Natal</translation>
    </message>
    <message>
        <source>合盤</source>
        <translation>Synastry</translation>
    </message>
    <message>
        <source>行運星盤vs本命盤</source>
        <translation>Transits to Natal</translation>
    </message>
    <message>
        <source>限制顯示項目</source>
        <translation>Restrict Objects</translation>
    </message>
    <message>
        <source>秀出地盤宮頭</source>
        <translation>Show Cusps</translation>
    </message>
    <message>
        <source>秀出次要星體</source>
        <translation>Show Minor Objects</translation>
    </message>
    <message>
        <source>秀出恆星</source>
        <translation>Show Stars</translation>
    </message>
    <message>
        <source>限制行運星盤項目</source>
        <translation>Restrict Transits</translation>
    </message>
    <message>
        <source>秀出漢堡派虛星</source>
        <translation>Show Uranians</translation>
    </message>
    <message>
        <source>以BMP圖檔存星盤</source>
        <translation>Save as Bitmap</translation>
    </message>
    <message>
        <source>儲存星盤資料</source>
        <translation>Save Chart Info</translation>
    </message>
    <message>
        <source>以WMF圖檔存星盤</source>
        <translation>Save as Metafile</translation>
    </message>
    <message>
        <source>儲存星盤位置</source>
        <translation>Save Chart Positions</translation>
    </message>
    <message>
        <source>以PostScript 檔存星盤</source>
        <translation>Save as PostScript</translation>
    </message>
    <message>
        <source>儲存設定</source>
        <translation>Save Settings</translation>
    </message>
    <message>
        <source>以Text文字檔存星盤</source>
        <translation>Save as Text</translation>
    </message>
    <message>
        <source>置中 Bitmap</source>
        <translation>Centered Bitmap</translation>
    </message>
    <message>
        <source>並列 Bitmap</source>
        <translation>Tiled Bitmap</translation>
    </message>
    <message>
        <source>小</source>
        <translation>Small</translation>
    </message>
    <message>
        <source>中</source>
        <translation>Medium</translation>
    </message>
    <message>
        <source>大</source>
        <translation>Large</translation>
    </message>
    <message>
        <source>超大</source>
        <translation>Huge</translation>
    </message>
    <message>
        <source>縮小</source>
        <translation>Smaller</translation>
    </message>
    <message>
        <source>增大</source>
        <translation>Bigger</translation>
    </message>
    <message>
        <source>捲動到最後頁</source>
        <translation>Scroll to End</translation>
    </message>
    <message>
        <source>捲動到最前頁</source>
        <translation>Scroll to Start</translation>
    </message>
    <message>
        <source>向下捲動</source>
        <translation>Scroll Down</translation>
    </message>
    <message>
        <source>向上捲動</source>
        <translation>Scroll Up</translation>
    </message>
    <message>
        <source>設定星盤資訊</source>
        <translation>Set Chart Info</translation>
    </message>
    <message>
        <source>設定第二星盤資訊</source>
        <translation>Set Chart 2 Info</translation>
    </message>
    <message>
        <source>設定第三、四星盤資訊</source>
        <translation>Set Charts 3 and 4 Info</translation>
    </message>
    <message>
        <source>切換恆星黃道</source>
        <translation>Sidereal Zodiac</translation>
    </message>
    <message>
        <source>向後轉動</source>
        <translation>Step Backward</translation>
    </message>
    <message>
        <source>向前轉動</source>
        <translation>Step Forward</translation>
    </message>
    <message>
        <source>保存星盤資料</source>
        <translation>Store Chart</translation>
    </message>
    <message>
        <source>減少</source>
        <translation>Decrease</translation>
    </message>
    <message>
        <source>增加</source>
        <translation>Increase</translation>
    </message>
    <message>
        <source>設定歸零</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>重覆曝光效果</source>
        <translation>Trails</translation>
    </message>
    <message>
        <source>重繪緩衝區</source>
        <translation>Redraw Buffer</translation>
    </message>
    <message>
        <source>清除螢幕</source>
        <translation>Clear Screen</translation>
    </message>
    <message>
        <source>重繪螢幕</source>
        <translation>Redraw Screen</translation>
    </message>
    <message>
        <source>秀出交角影響</source>
        <translation>Show Aspect Powers</translation>
    </message>
    <message>
        <source>開啟 &amp;World Atlas</source>
        <translation>Open &amp;World Atlas</translation>
    </message>
    <message>
        <source>開啟 &amp;Fixed Stars</source>
        <translation>Open &amp;Fixed Stars</translation>
    </message>
    <message>
        <source>限制過運星盤項目</source>
        <translation>Restrict Progressions</translation>
    </message>
    <message>
        <source>檔案</source>
        <translation>File</translation>
    </message>
    <message>
        <source>儲存成桌布</source>
        <translation>Save as Wallpaper</translation>
    </message>
    <message>
        <source>編輯</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>執行巨集 (Normal Set)</source>
        <translation>Run Macro (Normal Set)</translation>
    </message>
    <message>
        <source>執行巨集 (Shift Set)</source>
        <translation>Run Macro (Shift Set)</translation>
    </message>
    <message>
        <source>執行巨集 (Control Set)</source>
        <translation>Run Macro (Control Set)</translation>
    </message>
    <message>
        <source>執行巨集 (Alt Set )</source>
        <translation>Run Macro (Alt Set)</translation>
    </message>
    <message>
        <source>檢視</source>
        <translation>View</translation>
    </message>
    <message>
        <source>視窗設定</source>
        <translation>Window Settings</translation>
    </message>
    <message>
        <source>資訊</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>設定格式</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>地盤系統</source>
        <translation>House System</translation>
    </message>
    <message>
        <source>設定地盤</source>
        <translation>Chart Modes</translation>
    </message>
    <message>
        <source>星盤</source>
        <translation>Chart</translation>
    </message>
    <message>
        <source>圖形</source>
        <translation>Graphics</translation>
    </message>
    <message>
        <source>設定字體大小</source>
        <translation>Scale</translation>
    </message>
    <message>
        <source>塗晝顏色</source>
        <translation>Drawing Color</translation>
    </message>
    <message>
        <source>轉動星盤</source>
        <translation>Animate</translation>
    </message>
    <message>
        <source>轉動速度</source>
        <translation>Animation Speed</translation>
    </message>
    <message>
        <source>轉動單位數</source>
        <translation>Animation Rate</translation>
    </message>
    <message>
        <source>說明</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>文件</source>
        <translation>Documents</translation>
    </message>
    <message>
        <source>正在列印 Orrerium 星盤</source>
        <translation>Printing Orrerium chart</translation>
    </message>
</context>
</TS>
